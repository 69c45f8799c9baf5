/*
 * Declares the scenario subcommand and passes its parsed options to scenario::RunSuite, whose
 * result becomes the exit status.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/OptionChecks.h"
#include "app/scenario/Format.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Suite.h"

namespace ms {

void AddScenarioCommand(CLI::App& app, int& exitCode) {
  auto* command = app.add_subcommand("scenario", "Run scenario files against the headless game");
  // Shared by the timeout setter and the callback, both of which run after this function has
  // returned.
  auto options = std::make_shared<scenario::SuiteOptions>();
  command->add_option("files", options->files, "Scenario files, run in the order given")
      ->required()
      ->check(option_checks::InputFile());
  command->add_option("--junit", options->junit, "Also write a JUnit XML report to this file")
      ->check(option_checks::OutputFile());
  // Set through a function because the parser yields a plain number while the option holds a
  // duration. Without the flag the setter does not run, and SuiteOptions keeps its own default.
  command
      ->add_option_function<double>(
          "--timeout", [options](double seconds) { options->frameLimit = std::chrono::duration<double>(seconds); },
          "Wall-clock seconds a frame may take before its scenario fails and the run goes on (default 30); "
          "the files run in a child process, so that a stuck frame can be left")
      ->check(option_checks::PositiveNumber());
  // Built when the command is registered, so the summary is composed even when another command
  // runs.
  command->footer(scenario::FormatSummary() +
                  "\nExit status: 0 when every scenario passed, 1 when any failed, 2 on a syntax error or a missing "
                  "file (nothing runs then).");
  command->callback([options, &exitCode] {
    exitCode = scenario::RunSuite(*options, std::cout, std::cerr, scenario::StandardVocabulary());
  });
}

}  // namespace ms
