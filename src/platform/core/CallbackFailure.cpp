/*
 * Holds one process-wide reporter, created empty on first use; until one is set, reporting does
 * nothing.
 */
#include "platform/core/CallbackFailure.h"

#include <utility>

namespace ms {

namespace {
CallbackFailure::Reporter& CurrentReporter() {
  static CallbackFailure::Reporter reporter;
  return reporter;
}
}  // namespace

void CallbackFailure::SetReporter(Reporter reporter) { CurrentReporter() = std::move(reporter); }

void CallbackFailure::Report(const std::string& message) {
  if (const Reporter& reporter = CurrentReporter()) reporter(message);
}

}  // namespace ms
