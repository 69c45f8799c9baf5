#include "app/autoplay/AutoplayOptions.h"

#include <fmt/format.h>

namespace ms {

std::string_view ModeName(Mode mode) {
  switch (mode) {
    case Mode::Classic: return "classic";
    case Mode::TimeTrial: return "timetrial";
    case Mode::Both: return "both";
  }
  return "both";
}

std::optional<Mode> ParseMode(std::string_view text) {
  for (Mode mode : {Mode::Classic, Mode::TimeTrial, Mode::Both})
    if (text == ModeName(mode)) return mode;
  return std::nullopt;
}

std::string AutoplayOptions::Arguments() const {
  // Shortest round-trip form of the fail rate, so a replay plays the same draws.
  std::string text = fmt::format("--missions {} --mode {} --seed {} --fail-rate {}", missions, ModeName(mode), seed,
                                 failRate);
  if (untilFrame) text += fmt::format(" --until-frame {}", *untilFrame);
  return text;
}

}  // namespace ms
