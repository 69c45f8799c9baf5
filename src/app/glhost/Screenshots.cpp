#include "app/glhost/Screenshots.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/DesktopScreen.h"
#include "app/LayoutAudit.h"
#include "app/glhost/OffscreenContext.h"
#include "app/glhost/PngFile.h"
#include "app/glhost/SystemFont.h"
#include "app/render/FrameRenderer.h"
#include "app/scenario/Format.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

// A shot's name becomes a file in the output folder and nothing else: no folders, no way out of it.
bool PlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Drawn at the picture's size, whatever resolution the game has stepped down to meanwhile; the
// game's own screen is given back afterwards.
void Shoot(Engine& engine, OffscreenContext& context, FrameRenderer& renderer, const std::filesystem::path& file) {
  ScreenState& screen = engine.screen();
  const ScreenState played = screen;
  screen.width = context.width();
  screen.height = context.height();
  try {
    renderer.Draw(engine, context.width(), context.height());
  } catch (...) {
    screen = played;
    throw;
  }
  screen = played;
  WritePng(context.ReadPixels(), context.width(), context.height(), file);
}

}  // namespace

int TakeScreenshots(const ScreenshotOptions& options) {
  std::optional<OffscreenContext> context;
  std::optional<FrameRenderer> renderer;
  try {
    std::filesystem::create_directories(options.out);
    context.emplace(options.width, options.height);
    renderer.emplace(LoadSystemFont());
  } catch (const std::exception& e) {
    std::cerr << "missionshooter screenshot: " << e.what() << '\n';
    return 2;
  }
  // The scenarios play on the window's screen at the pictures' size, so what the game sizes for
  // its screen (banners, their backgrounds, the press rule's screen) is sized for the picture.
  scenario::SuiteOptions suite = options.suite;
  suite.screen = DesktopScreen(options.width, options.height);
  // The shots draw through this process's GPU context and count their faults here: no child
  // process could do either, so the scenarios run in this one, without the frame limit.
  suite.childProcesses = false;
  scenario::Vocabulary vocabulary = scenario::StandardVocabulary();
  int faults = 0;
  vocabulary.ReplaceStep<std::string>("shot", [&](scenario::Context& scenarioContext, const std::string& name) {
    if (!PlainFileName(name)) throw scenario::Failure("a shot name that is a plain file name", "\"" + name + "\"");
    Shoot(scenarioContext.engine(), *context, *renderer, options.out / (name + ".png"));
    // What would make the picture misleading to look at is said beside it.
    for (const std::string& fault : AuditLayout(scenarioContext.engine())) {
      std::cerr << "missionshooter screenshot: " << name << ": " << fault << '\n';
      ++faults;
    }
  });
  const int status = scenario::RunSuite(suite, std::cout, std::cerr, vocabulary);
  if (faults == 0) return status;
  std::cerr << "missionshooter screenshot: " << faults << " layout fault" << (faults == 1 ? "" : "s") << '\n';
  return std::max(status, 1);
}

}  // namespace ms
