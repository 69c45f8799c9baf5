/*
 * Parses every script into memory first, so one unreadable file ends the command with status 2
 * before any scenario plays. A single Runner then plays the scripts in the order given, and its
 * outcomes feed both the totals line and the optional report.
 */
#include "app/scenario/Suite.h"

#include <exception>
#include <ostream>

#include "app/scenario/JUnitReport.h"
#include "app/scenario/Parser.h"
#include "app/scenario/Runner.h"

namespace ms::scenario {

int RunSuite(const SuiteOptions& options, std::ostream& out, std::ostream& err, const Vocabulary& vocabulary) {
  std::vector<Script> files;
  try {
    for (const auto& path : options.files) files.push_back(ParseFile(path));
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return 2;
  }

  Runner runner(vocabulary, out, options.screen);
  std::vector<FileOutcome> outcomes;
  int passed = 0, failed = 0;
  for (const Script& file : files) {
    outcomes.push_back(runner.Run(file));
    failed += outcomes.back().failures();
    passed += static_cast<int>(outcomes.back().scenarios.size()) - outcomes.back().failures();
  }
  out << passed << " passed, " << failed << " failed\n" << std::flush;

  if (options.junit) {
    try {
      // The totals are already printed, so a failed write changes only the exit status: 2, even
      // when every scenario passed.
      WriteJUnitReport(*options.junit, outcomes);
    } catch (const std::exception& e) {
      err << "cannot write the JUnit report: " << e.what() << '\n';
      return 2;
    }
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace ms::scenario
