#pragma once
// Runs scenario files in a child process of this one, so that a frame that never ends (a
// component caught in a loop) or a crash fails its own scenario and the run goes on: a stuck
// frame cannot be left inside the process that runs it. The child runs the scenarios one after
// the other and sends each outcome back as it ends, while this process watches it through a
// RunWatch they share; a child whose run makes no progress for longer than the limit is killed
// and its scenario fails naming where it was stuck, and one that crashes fails its scenario too.
// A new child then takes up the next scenario. The child is a fork: this process must have no
// other threads.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/scenario/Outcome.h"
#include "app/scenario/Runner.h"
#include "app/scenario/Script.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Rendering.h"

namespace ms::scenario {

// The clock a run's lack of progress is timed on.
using WatchClock = std::function<std::chrono::steady_clock::time_point()>;

struct ChildRunOptions {
  std::optional<ScreenState> screen;           // as for Runner
  std::chrono::duration<double> frameLimit{30};  // time without progress before a kill
  // The wall clock; a test gives one that runs only while its own component is stuck, so that a
  // slow machine never passes for a stuck frame.
  WatchClock clock = std::chrono::steady_clock::now;
};

// Hands each outcome to `sink` with its file's index as it arrives, and returns them all, file by
// file. File i keeps its data directories in `dataRoot`/i. Throws std::runtime_error when no
// child can be started.
std::vector<FileOutcome> RunInChildProcesses(const Vocabulary& vocabulary, const ChildRunOptions& options,
                                             const std::vector<Script>& files, const std::filesystem::path& dataRoot,
                                             const std::function<void(std::size_t, const Outcome&)>& sink);

}  // namespace ms::scenario
