#pragma once
// The `scenario` command as a whole: reads every file before anything runs, runs them, prints each
// scenario's PASS or FAIL as it ends and then the `N passed, N failed` line, and writes the JUnit
// report.

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "app/scenario/ChildProcesses.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Rendering.h"

namespace ms::scenario {

struct SuiteOptions {
  std::vector<std::filesystem::path> files;
  std::optional<std::filesystem::path> junit;  // where to write the JUnit report, if anywhere
  std::optional<ScreenState> screen = std::nullopt;  // the device every scenario plays on; unset: the phone
  // The wall-clock time a frame may take before its scenario fails and the file goes on.
  std::chrono::duration<double> frameLimit = std::chrono::seconds(30);
  WatchClock watchClock = std::chrono::steady_clock::now;  // what that time is read on (ChildRunOptions)
  // The files run in a child process, which is what lets a stuck frame fail its scenario alone.
  // False runs them in this process without a limit, for callers whose steps keep what they find
  // in this process or draw through what it holds (a test's own vocabulary, the screenshots).
  bool childProcesses = true;
};

// Exit status: 0 all passed, 1 some failed, 2 nothing ran (a syntax error, a missing file) or the
// report could not be written. Results go to `out`, errors to `err`.
int RunSuite(const SuiteOptions& options, std::ostream& out, std::ostream& err, const Vocabulary& vocabulary);

}  // namespace ms::scenario
