#pragma once
// The replay log of an autoplay run: what was played (seed, options, the game's version) and a
// fingerprint of the game state every 30 frames, so that `missionshooter replay LOG` can play
// the run again and name the first frame that went another way. Two runs with one seed write the
// same bytes.
//
//   missionshooter autoplay replay 1
//   version 1.2
//   options --missions 10 --mode both --seed 1 --fail-rate 0.2
//   start fresh                (or progress: the run went on from a player's data folder)
//   frame 30 store=... scene=... objects=... enemies=... catalogue=...
//   ...
//   end 1234 finished          (or broken: an invariant broke; stopped: --until-frame)

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/StateHash.h"

namespace ms {

// A file that is not a replay log, or one of another format; the message names file and line.
struct ReplayLogError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ReplayLog {
  static constexpr std::string_view kHeader = "missionshooter autoplay replay 1";
  static constexpr long long kCheckpointFrames = 30;
  // Far past the log of the longest campaign (a line per 30 frames); a larger file is not a log.
  static constexpr std::size_t kLargestFile = 64u << 20;

  std::string version;
  AutoplayOptions options;
  bool fresh = true;  // the run started from an empty data folder, as a replay does
  std::vector<std::pair<long long, StateHash>> checkpoints;
  long long endFrame = 0;
  std::string ending = "finished";  // how the run ended: "finished", "broken" or "stopped"

  std::string Text() const;
  // Throws ReplayLogError naming `file` and the line at fault.
  static ReplayLog Parse(std::string_view text, const std::string& file);
};

// Reads "--missions N --mode M --seed S --fail-rate P [--until-frame F]"; throws
// std::invalid_argument naming the value at fault.
AutoplayOptions ParseAutoplayArguments(std::string_view text);

}  // namespace ms
