// missionshooter-window: the two subcommands of missionshooter that draw, `play` and `screenshot`.
// missionshooter hands them here with their arguments, so only this program links SDL and GL.

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/WindowCommands.h"
#include "app/desktop/PlayWindow.h"
#include "app/glhost/Screenshots.h"

int main(int argc, char** argv) {
  CLI::App app{"Mission shooter's window and pictures (run through missionshooter play and screenshot)"};
  app.require_subcommand(1);
  int exitCode = 0;
  ms::AddWindowCommands(app, exitCode, {ms::Play, ms::TakeScreenshots});
  return ms::RunCommandLine(app, argc, argv, exitCode);
}
