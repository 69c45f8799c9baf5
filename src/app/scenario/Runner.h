#pragma once
// Runs the scenarios of one file in order, in this process. Each gets a fresh session on a new,
// empty data directory, unless it says `keep`: then the previous session is closed (its store
// written out) and a new one opens on the same directory. A failed step stops its scenario; the
// next one runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/scenario/Outcome.h"
#include "app/scenario/RunWatch.h"
#include "app/scenario/Script.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Rendering.h"

namespace ms::scenario {

class Runner {
 public:
  using Sink = std::function<void(const Outcome&)>;

  // Each scenario plays on `screen`, or on the session's own phone screen without one. With a
  // `watch`, the run keeps it up to date for a watcher in another process.
  explicit Runner(const Vocabulary& vocabulary, std::optional<ScreenState> screen = {}, RunWatch* watch = nullptr)
      : vocabulary_(vocabulary), screen_(screen), watch_(watch) {}

  // Runs the scenarios of `file` from index `first` on, handing each outcome to `sink` as it
  // ends. Their data directories go in `dataRoot`, one per scenario that does not keep, named
  // after its index: a run taken up again at a kept scenario finds the folder it keeps.
  // `fileIndex` is the file's place in the run, as the watch reports it.
  void Run(const Script& file, std::size_t first, const std::filesystem::path& dataRoot, const Sink& sink,
           std::size_t fileIndex = 0);

 private:
  Outcome RunScenario(const Scenario& scenario, const std::filesystem::path& dataDirectory);
  void StepBegun(std::int64_t step) {
    if (watch_) watch_->StepBegun(step);
  }

  const Vocabulary& vocabulary_;
  std::optional<ScreenState> screen_;
  RunWatch* watch_;
};

}  // namespace ms::scenario
