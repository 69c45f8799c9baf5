#pragma once
// Pictures of scenarios: runs scenario files headless on a desktop screen of the given size and
// writes NAME.png at every `shot NAME`, drawn by the game's one renderer into an off-screen
// OpenGL ES context; each fault of the screen's layout (LayoutAudit.h) is written to stderr beside it,
// and counted.

#include "app/WindowCommands.h"

namespace ms {

// The scenario runner's exit status (0 all passed, 1 some failed, 2 nothing ran), and 1 as well
// when a picture's screen had a layout fault; 2 when the output folder, the GL context or the font
// cannot be had, with the reason on stderr.
int TakeScreenshots(const ScreenshotOptions& options);

}  // namespace ms
