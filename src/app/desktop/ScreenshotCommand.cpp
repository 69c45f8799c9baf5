#include <CLI/CLI.hpp>

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/ScenarioActions.h"
#include "app/ScenarioGrammar.h"
#include "app/ScenarioSuite.h"
#include "app/desktop/DesktopCommands.h"
#include "app/desktop/FramePainter.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/PngFile.h"
#include "platform/Engine.h"

namespace ms {

namespace {

struct ScreenshotOptions {
  ScenarioSuiteOptions suite;
  std::filesystem::path out;
  int width = 1280;
  int height = 720;
};

// A shot's name becomes a file in the output folder and nothing else: no folders, no way out of it.
bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The UI laid out at the picture's size for the drawing only, so the scenario plays on unchanged.
void Shoot(Engine& engine, OffscreenCanvas& canvas, FramePainter& painter, const std::filesystem::path& file) {
  ScreenState& screen = engine.screen();
  const ScreenState played = screen;
  screen.width = canvas.width();
  screen.height = canvas.height();
  try {
    painter.Paint(canvas.renderer(), engine);
  } catch (...) {
    screen = played;
    throw;
  }
  screen = played;
  SDL_RenderPresent(&canvas.renderer());
  WritePng(canvas.surface(), file);
}

int TakeScreenshots(const ScreenshotOptions& options) {
  std::optional<OffscreenCanvas> canvas;
  std::optional<FramePainter> painter;
  try {
    std::filesystem::create_directories(options.out);
    canvas.emplace(options.width, options.height);
    painter.emplace(FindUiFont());
  } catch (const std::exception& e) {
    std::cerr << "missionshooter screenshot: " << e.what() << '\n';
    return 2;
  }
  ScenarioActions actions = StandardScenarioActions();
  actions.ReplaceStep("shot", [&](ScenarioContext& context, const ScenarioStep& step) {
    const std::string& name = step.args[0];
    if (!PlainFileName(name)) throw ScenarioFailure("a shot name that is a plain file name", "\"" + name + "\"");
    Shoot(context.engine(), *canvas, *painter, options.out / (name + ".png"));
  });
  return RunScenarioSuite(options.suite, std::cout, std::cerr, actions);
}

}  // namespace

void AddScreenshotCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<ScreenshotOptions>();
  auto* command = app.add_subcommand(
      "screenshot", "Run scenario files headless and write NAME.png at every `shot NAME` step (no display needed)");
  command->add_option("--scenario", options->suite.files, "Scenario files, run in the order given")->required();
  command->add_option("--out", options->out, "Folder the pictures are written to (made if missing)")->required();
  command->add_option("--width", options->width, "Picture width in pixels")->capture_default_str()->check(CLI::Range(16, 8192));
  command->add_option("--height", options->height, "Picture height in pixels")->capture_default_str()->check(CLI::Range(16, 8192));
  command->add_option("--junit", options->suite.junit, "Also write a JUnit XML report to this file");
  command->footer(ScenarioFormatSummary());
  command->callback([options, &exitCode] { exitCode = TakeScreenshots(*options); });
}

}  // namespace ms
