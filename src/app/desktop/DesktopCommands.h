#pragma once
// The subcommands that draw the game with SDL: a window to play in, and pictures of scenarios.

namespace CLI {
class App;
}

namespace ms {

void AddPlayCommand(CLI::App& app, int& exitCode);
void AddScreenshotCommand(CLI::App& app, int& exitCode);

}  // namespace ms
