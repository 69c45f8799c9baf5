#pragma once
// Pictures of scenarios: runs scenario files headless on a desktop screen of the given size and
// writes NAME.png at every `shot NAME`, drawn by the window's own painter into an offscreen picture;
// each fault of the screen's layout (LayoutAudit.h) is written to stderr beside it, and counted.

#include <filesystem>

#include "app/scenario/Suite.h"

namespace ms {

struct ScreenshotOptions {
  scenario::SuiteOptions suite;
  std::filesystem::path out;  // made if missing
  int width = 1280;
  int height = 720;
};

// The scenario runner's exit status (0 all passed, 1 some failed, 2 nothing ran), and 1 as well
// when a picture's screen had a layout fault; 2 when the output folder, the picture or the font
// cannot be had, with the reason on stderr.
int TakeScreenshots(const ScreenshotOptions& options);

}  // namespace ms
