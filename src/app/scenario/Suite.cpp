/*
 * Plays parsed scenario files, in child processes or through a Runner in this process, and turns
 * their outcomes into printed lines, totals and an exit status. Both ways share one callback that
 * prints and counts, and both fill the per-file outcomes the JUnit report is written from.
 */
#include "app/scenario/Suite.h"

#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "app/scenario/ChildProcesses.h"
#include "app/scenario/DataDirectory.h"
#include "app/scenario/JUnitReport.h"
#include "app/scenario/Parser.h"
#include "app/scenario/Runner.h"

namespace ms::scenario {

namespace {
// One scenario's line (and what was expected and found for a failure), out as soon as it ends.
void Report(std::ostream& out, const std::filesystem::path& file, const Outcome& outcome) {
  if (outcome.passed) {
    out << "PASS \"" << outcome.name << "\" (" << file.string() << ")" << std::endl;
    return;
  }
  out << "FAIL \"" << outcome.name << "\" at " << file.string() << ":" << outcome.failedLine << ": " << outcome.step
      << "\n  expected: " << outcome.expected << "\n  found:    " << outcome.found << std::endl;
}
}  // namespace

int RunSuite(const SuiteOptions& options, std::ostream& out, std::ostream& err, const Vocabulary& vocabulary) {
  std::vector<Script> files;
  // Optional so that it is created inside the try, where a failure returns 2, yet outlives that
  // block for the runs below.
  std::optional<DataDirectory> dataRoot;
  try {
    for (const auto& path : options.files) files.push_back(ParseFile(path));
    dataRoot.emplace();
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return 2;
  }

  std::vector<FileOutcome> outcomes;
  int passed = 0, failed = 0;
  const auto report = [&](std::size_t file, const Outcome& outcome) {
    Report(out, files[file].path, outcome);
    ++(outcome.passed ? passed : failed);
  };
  try {
    if (options.childProcesses) {
      outcomes = RunInChildProcesses(vocabulary, {options.screen, options.frameLimit, options.watchClock}, files,
                                     dataRoot->path(), report);
    } else {
      Runner runner(vocabulary, options.screen);
      for (std::size_t i = 0; i < files.size(); ++i) {
        // The reference stays valid while the sink below uses it: the vector grows again only
        // after Run has returned.
        FileOutcome& outcome = outcomes.emplace_back(FileOutcome{files[i].path, {}});
        // A folder per file, since Runner names its own by scenario index: the first scenarios of
        // two files get 0/0 and 1/0.
        runner.Run(files[i], 0, dataRoot->path() / std::to_string(i), [&](const Outcome& result) {
          report(i, result);
          outcome.scenarios.push_back(result);
        });
      }
    }
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return 2;
  }
  out << passed << " passed, " << failed << " failed\n" << std::flush;

  if (options.junit) {
    try {
      WriteJUnitReport(*options.junit, outcomes);
    } catch (const std::exception& e) {
      // Comes after the totals line, and its 2 takes precedence over the 1 for failed scenarios.
      err << "cannot write the JUnit report: " << e.what() << '\n';
      return 2;
    }
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace ms::scenario
