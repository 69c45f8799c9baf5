#pragma once
// One autoplay run: a fresh game session seeded from the run seed, the bot playing it frame by
// frame, the invariants checked after every frame, a line per mission, the summary, and the
// replay log's fingerprints every 30 frames.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/AutoplaySummary.h"
#include "app/autoplay/ReplayLog.h"

namespace ms {

struct AutoplaySettings {
  AutoplayOptions options;
  // Where the game keeps its files; empty plays in a fresh temporary folder, removed afterwards.
  std::filesystem::path dataDirectory;
  bool progressBar = false;  // redraws a bar on the output (a terminal)
  bool missionLines = true;
  // Set from a signal handler (Ctrl-C): the run stops after the frame, its temporary folder removed.
  const std::atomic<bool>* interrupted = nullptr;
};

// Hears each fingerprint as it is taken; returning false stops the run there.
using CheckpointListener = std::function<bool(long long frame, const StateHash& hash)>;

struct AutoplayOutcome {
  enum class Status { Finished, Broken, Stopped };
  Status status = Status::Finished;
  AutoplaySummary summary;
  ReplayLog log;
};

// Plays the run. Mission lines, the progress bar and a broken invariant's report go to `out`.
// Throws std::runtime_error when the data folder cannot be used.
AutoplayOutcome PlayAutoplay(const AutoplaySettings& settings, std::ostream& out,
                             const CheckpointListener& onCheckpoint = {});

}  // namespace ms
