/*
 * Builds the one log line for a failed ad operation from its name and message.
 */
#include "ads/CatchAdErrors.h"

#include <string>

#include "platform/core/Engine.h"

namespace ms {

void LogAdError(Engine& engine, std::string_view operation, std::string_view what) {
  engine.log().Error("Ad error in " + std::string(operation) + ": " + std::string(what));
}

}  // namespace ms
