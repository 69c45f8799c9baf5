#pragma once
// Runs the scenarios of one file in order. Each gets a fresh session on a new, empty data
// directory, unless it says `keep`: then the previous session is closed (its store written out)
// and a new one opens on the same directory. A failed step stops its scenario; the next one runs.

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/scenario/Vocabulary.h"
#include "app/scenario/Outcome.h"
#include "app/scenario/Script.h"
#include "platform/core/Rendering.h"

namespace ms::scenario {

class Runner {
 public:
  // Prints a line per scenario to `out`, with what was expected and found for a failure. Each
  // scenario plays on `screen`, or on the session's own phone screen without one.
  Runner(const Vocabulary& vocabulary, std::ostream& out, std::optional<ScreenState> screen = {})
      : vocabulary_(vocabulary), out_(out), screen_(screen) {}

  FileOutcome Run(const Script& file);

 private:
  Outcome RunScenario(const Scenario& scenario, const std::filesystem::path& dataDirectory);
  void Report(const std::filesystem::path& file, const Outcome& outcome);

  const Vocabulary& vocabulary_;
  std::ostream& out_;
  std::optional<ScreenState> screen_;
};

}  // namespace ms::scenario
