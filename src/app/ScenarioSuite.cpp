/*
 * Runs a list of scenario files and turns the result into an exit status. Every file is parsed
 * before the first one runs, so a syntax error in the last file still prevents any scenario from
 * starting.
 */
#include "app/ScenarioSuite.h"

#include <exception>
#include <ostream>

#include "app/JUnitReport.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"

namespace ms {

int RunScenarioSuite(const ScenarioSuiteOptions& options, std::ostream& out, std::ostream& err,
                     const ScenarioActions& actions) {
  std::vector<ScenarioFile> files;
  try {
    for (const auto& path : options.files) files.push_back(ParseScenarioFile(path));
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return 2;
  }

  ScenarioRunner runner(actions, out, options.screen);
  std::vector<ScenarioFileOutcome> outcomes;
  int passed = 0, failed = 0;
  for (const ScenarioFile& file : files) {
    outcomes.push_back(runner.Run(file));
    failed += outcomes.back().failures();
    passed += static_cast<int>(outcomes.back().scenarios.size()) - outcomes.back().failures();
  }
  out << passed << " passed, " << failed << " failed\n" << std::flush;

  if (options.junit) {
    try {
      WriteJUnitReport(*options.junit, outcomes);
    } catch (const std::exception& e) {
      // A report that can't be written gives 2 whatever the scenarios did; their totals have
      // already been printed.
      err << "cannot write the JUnit report: " << e.what() << '\n';
      return 2;
    }
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace ms
