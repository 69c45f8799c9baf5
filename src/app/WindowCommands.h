#pragma once
// The two subcommands that draw the game, `play` (a window) and `screenshot` (pictures of
// scenarios): their options, shared by the headless `missionshooter`, which hands them on to the
// window program beside it, and by that program, which runs them. So the headless executable
// neither links nor maps a graphics library, and both answer `--help` alike.

#include <filesystem>
#include <functional>
#include <string>

#include "app/scenario/Suite.h"

namespace CLI {
class App;
}

namespace ms {

struct PlayOptions {
  std::string dataDirectory;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  int fps = 30;  // the window's drawing rate; the game's own frame-rate rules still hold
};

struct ScreenshotOptions {
  scenario::SuiteOptions suite;
  std::filesystem::path out;  // made if missing
  int width = 1280;
  int height = 720;
};

struct WindowCommandRunners {
  std::function<int(const PlayOptions&)> play;
  std::function<int(const ScreenshotOptions&)> screenshot;
};

// Adds `play` and `screenshot`; the one parsed runs its runner and stores its exit status.
void AddWindowCommands(CLI::App& app, int& exitCode, WindowCommandRunners runners);

// The runners of the headless executable: each replaces this process with the window program
// installed beside it (`missionshooter-window`), given the same arguments; when that program is
// missing they print why and return 2.
WindowCommandRunners WindowProgramLaunchers(int argc, char** argv);

// The window program's file name, beside the running executable.
inline constexpr const char* kWindowProgram = "missionshooter-window";

}  // namespace ms
