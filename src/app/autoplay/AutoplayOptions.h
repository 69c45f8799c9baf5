#pragma once
// What `missionshooter autoplay` was asked to play, and its text form for the replay log and
// for the command that replays a run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

enum class Mode { Classic, TimeTrial, Both };

std::string_view ModeName(Mode mode);
// "classic", "timetrial" or "both"; nullopt for anything else.
std::optional<Mode> ParseMode(std::string_view text);

struct AutoplayOptions {
  int missions = 10;
  Mode mode = Mode::Both;
  std::uint64_t seed = 1;
  double failRate = 0.2;
  std::optional<long long> untilFrame;

  // The options that decide what is played, as command-line arguments.
  std::string Arguments() const;
};

}  // namespace ms
