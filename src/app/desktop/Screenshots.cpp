#include "app/desktop/Screenshots.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/DesktopScreen.h"
#include "app/LayoutAudit.h"
#include "app/scenario/Format.h"
#include "app/desktop/FramePainter.h"
#include "app/desktop/OffscreenCanvas.h"
#include "app/desktop/PngFile.h"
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

}  // namespace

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
  // The scenarios play on the window's screen at the pictures' size, so what the game sizes for
  // its screen (banners, their backgrounds, the press rule's screen) is sized for the picture.
  scenario::SuiteOptions suite = options.suite;
  suite.screen = DesktopScreen(options.width, options.height);
  scenario::Vocabulary vocabulary = scenario::StandardVocabulary();
  int faults = 0;
  vocabulary.ReplaceStep<std::string>("shot", [&](scenario::Context& context, const std::string& name) {
    if (!PlainFileName(name)) throw scenario::Failure("a shot name that is a plain file name", "\"" + name + "\"");
    Shoot(context.engine(), *canvas, *painter, options.out / (name + ".png"));
    // What would make the picture misleading to look at is said beside it.
    for (const std::string& fault : AuditLayout(context.engine())) {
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
