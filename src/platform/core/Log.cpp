/*
 * Stamps each line with the frame and both clocks, hands it to the listeners and then stores it if
 * lines are kept.
 */
#include "platform/core/Log.h"

#include <algorithm>

#include "platform/core/CallEach.h"
#include "platform/core/Clock.h"

namespace ms {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text), clock_.frameCount(), clock_.realTime(), clock_.gameTime()};
  CallEach(listeners_, line);
  // Comes last because the move empties the line. Lines not kept still reach listeners, but
  // Contains can't find them.
  if (keepLines_) lines_.push_back(std::move(line));
}

bool Log::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace ms
