/*
 * Declares the `play` and `screenshot` subcommands and supplies runners that hand them to a
 * separate program. Parsing fills an options struct, then the chosen subcommand's callback passes
 * it to its runner and stores the result in the caller's exit code. The launching runners ignore
 * the parsed struct and forward the raw arguments, so here parsing serves to check the input and
 * answer help before the process is replaced.
 */
#include "app/WindowCommands.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/OptionChecks.h"
#include "app/scenario/Grammar.h"

namespace ms {

namespace {
struct SmallestSize {
  int width;
  int height;
};

// --width and --height in pixels, from the smallest size up to 8192.
void AddSizeOptions(CLI::App* command, int& width, int& height, const std::string& what, SmallestSize smallest) {
  command->add_option("--width", width, what + " width in pixels")
      ->capture_default_str()
      ->check(option_checks::Integer(smallest.width, 8192));
  command->add_option("--height", height, what + " height in pixels")
      ->capture_default_str()
      ->check(option_checks::Integer(smallest.height, 8192));
}
}  // namespace

void AddWindowCommands(CLI::App& app, int& exitCode, WindowCommandRunners runners) {
  // Shared because parsing happens after this function returns: the options write into the struct
  // by reference, and the callback's copy of the pointer keeps it alive until then.
  auto play = std::make_shared<PlayOptions>();
  auto* playCommand = app.add_subcommand("play", "Play the game in a window with the mouse and keyboard");
  playCommand->add_option("--data-dir", play->dataDirectory, "Folder of the store and the game's files")
      ->check(option_checks::DataFolder());
  AddSizeOptions(playCommand, play->width, play->height, "Window", {320, 240});
  playCommand->add_flag("--fullscreen", play->fullscreen, "Fill the screen");
  playCommand->add_option("--fps", play->fps, "Frames drawn a second, 30 or 60 (the game's own rules keep its rate)")
      ->capture_default_str()
      ->check(CLI::IsMember({30, 60}));
  playCommand->footer(
      "Controls: left click presses buttons, toggles and sliders. In a mission the mouse looks about (the pointer is "
      "captured while you look and given back in menus and on pause), WASD moves, the left button fires, R reloads, "
      "Esc pauses and resumes. The X at the top right of a full-screen ad closes it early (a rewarded ad closed so pays "
      "nothing). For testers: F9 takes the network off line and back, F10 makes ad loads fail (no fill) and succeed "
      "again. Closing the window quits and writes the store.");
  // The runner is copied in, as `runners` is gone by the time this runs. `exitCode` is held by
  // reference, so the caller's variable must outlive the parse.
  playCommand->callback([play, &exitCode, run = runners.play] { exitCode = run(*play); });

  auto shots = std::make_shared<ScreenshotOptions>();
  auto* shotCommand = app.add_subcommand(
      "screenshot", "Run scenario files headless and write NAME.png at every `shot NAME` step (no display needed)");
  shotCommand->add_option("--scenario", shots->suite.files, "Scenario files, run in the order given")
      ->required()
      ->check(option_checks::InputFile());
  shotCommand->add_option("--out", shots->out, "Folder the pictures are written to (made if missing)")
      ->required()
      ->check(option_checks::OutputFolder());
  AddSizeOptions(shotCommand, shots->width, shots->height, "Picture", {16, 16});
  shotCommand->add_option("--junit", shots->suite.junit, "Also write a JUnit XML report to this file")
      ->check(option_checks::OutputFile());
  shotCommand->footer(scenario::FormatSummary());
  shotCommand->callback([shots, &exitCode, run = runners.screenshot] { exitCode = run(*shots); });
}

namespace {

std::filesystem::path WindowProgramPath() {
  std::error_code error;
  // On Linux this link names the running executable, so the sibling is found whatever the current
  // directory. If it can't be read, the path is just the bare program name.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path() : self.parent_path()) / kWindowProgram;
}

// Runs the window program in this process's place with the same arguments; returns only on failure.
int Launch(const std::string& command, const std::vector<std::string>& arguments) {
  const std::filesystem::path program = WindowProgramPath();
  // `execv` wants a null-terminated array of mutable pointers, with the program's own name first.
  // The pointers lead into `name` and `copies`, so neither string storage may change or go away
  // before the call.
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A successful `execv` discards this process's memory, and any output still buffered would be
  // lost with it.
  std::cout.flush();
  ::execv(program.c_str(), argv.data());
  std::cerr << "missionshooter " << command << ": cannot start the window program " << program.string() << ": "
            << std::strerror(errno) << " (it is built and installed beside missionshooter unless the build left the "
            << "window out with MISSIONSHOOTER_DESKTOP=OFF)\n";
  // Reached only when `execv` failed, since on success it never returns.
  return 2;
}

}  // namespace

WindowCommandRunners WindowProgramLaunchers(int argc, char** argv) {
  // Drops the program name but keeps the subcommand: `missionshooter play --fps 60` forwards
  // `play`, `--fps` and `60`. Needs `argc` of at least 1.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Each runner owns a copy of the arguments, so it can be called after this function returns.
  return {[arguments](const PlayOptions&) { return Launch("play", arguments); },
          [arguments](const ScreenshotOptions&) { return Launch("screenshot", arguments); }};
}

}  // namespace ms
