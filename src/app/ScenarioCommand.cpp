#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/ScenarioGrammar.h"
#include "app/ScenarioSuite.h"

namespace ms {

void AddScenarioCommand(CLI::App& app, int& exitCode) {
  auto* command = app.add_subcommand("scenario", "Run scenario files against the headless game");
  auto options = std::make_shared<ScenarioSuiteOptions>();
  command->add_option("files", options->files, "Scenario files, run in the order given")->required();
  command->add_option("--junit", options->junit, "Also write a JUnit XML report to this file");
  command->footer(ScenarioFormatSummary() +
                  "\nExit status: 0 when every scenario passed, 1 when any failed, 2 on a syntax error or a missing "
                  "file (nothing runs then).");
  command->callback([options, &exitCode] {
    exitCode = RunScenarioSuite(*options, std::cout, std::cerr, StandardScenarioActions());
  });
}

}  // namespace ms
