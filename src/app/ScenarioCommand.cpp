#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <string>
#include <memory>

#include "app/Commands.h"
#include "app/scenario/Format.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Suite.h"

namespace ms {

void AddScenarioCommand(CLI::App& app, int& exitCode) {
  auto* command = app.add_subcommand("scenario", "Run scenario files against the headless game");
  auto options = std::make_shared<scenario::SuiteOptions>();
  command->add_option("files", options->files, "Scenario files, run in the order given")->required();
  command->add_option("--junit", options->junit, "Also write a JUnit XML report to this file");
  command->add_option_function<double>(
              "--timeout", [options](double seconds) { options->frameLimit = std::chrono::duration<double>(seconds); },
              "Wall-clock seconds a frame may take before its scenario fails and the file goes on (default 30); "
              "each file runs in child processes, so that a stuck frame can be left")
      ->check(CLI::Validator(
          [](std::string& text) {
            double seconds = 0;
            return CLI::detail::lexical_cast(text, seconds) && seconds > 0 ? std::string()
                                                                          : "must be a number of seconds above 0";
          },
          "SECONDS"));
  command->footer(scenario::FormatSummary() +
                  "\nExit status: 0 when every scenario passed, 1 when any failed, 2 on a syntax error or a missing "
                  "file (nothing runs then).");
  command->callback([options, &exitCode] {
    exitCode = scenario::RunSuite(*options, std::cout, std::cerr, scenario::StandardVocabulary());
  });
}

}  // namespace ms
