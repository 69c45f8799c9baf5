#pragma once
// The subcommands that draw the game with SDL: a window to play in, and pictures of scenarios.

namespace CLI {
class App;
}

namespace ms {

// The window's screen density: the baseline at which a density-independent point is one pixel, so
// what the game sizes in points (a banner's backdrop) matches the ads drawn over it.
inline constexpr float kWindowDpi = 160;

void AddPlayCommand(CLI::App& app, int& exitCode);
void AddScreenshotCommand(CLI::App& app, int& exitCode);

}  // namespace ms
