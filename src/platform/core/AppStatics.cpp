/*
 * Keeps the registered resets in a list built on first use, so registrations during static
 * initialisation work in any file order; they run in order of registration.
 */
#include "platform/core/AppStatics.h"

#include <vector>

namespace ms {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void AppStatics::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void AppStatics::ResetAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace ms
