/*
 * Registers the screenshot subcommand: parsing fills one options object, and the callback hands it
 * to TakeScreenshots and stores the resulting status for the caller.
 */
#include <CLI/CLI.hpp>

#include <memory>

#include "app/OptionChecks.h"
#include "app/scenario/Grammar.h"
#include "app/desktop/DesktopCommands.h"
#include "app/desktop/Screenshots.h"

namespace ms {

void AddScreenshotCommand(CLI::App& app, int& exitCode) {
  // Shared with the callback, since the parser writes into these fields after this function has
  // returned; a local object would be gone by then.
  auto options = std::make_shared<ScreenshotOptions>();
  auto* command = app.add_subcommand(
      "screenshot", "Run scenario files headless and write NAME.png at every `shot NAME` step (no display needed)");
  command->add_option("--scenario", options->suite.files, "Scenario files, run in the order given")
      ->required()
      ->check(option_checks::InputFile());
  command->add_option("--out", options->out, "Folder the pictures are written to (made if missing)")
      ->required()
      ->check(option_checks::OutputFolder());
  command->add_option("--width", options->width, "Picture width in pixels")
      ->capture_default_str()
      ->check(option_checks::Integer(16, 8192));
  command->add_option("--height", options->height, "Picture height in pixels")
      ->capture_default_str()
      ->check(option_checks::Integer(16, 8192));
  command->add_option("--junit", options->suite.junit, "Also write a JUnit XML report to this file")
      ->check(option_checks::OutputFile());
  command->footer(scenario::FormatSummary());
  // The exit code is held by reference, so the caller's variable must live until parsing is done.
  command->callback([options, &exitCode] { exitCode = TakeScreenshots(*options); });
}

}  // namespace ms
