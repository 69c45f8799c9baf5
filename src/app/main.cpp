// missionshooter: runs the game headless, runs scenario files against it, lets a bot play it (or
// many seeded bots at once, for a report), and inspects the store.

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#ifdef MISSIONSHOOTER_DESKTOP
#include "app/WindowCommands.h"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Mission shooter: the game in a window or headless, its scenario runner and its store"};
  app.require_subcommand(1);
  int exitCode = 0;
  ms::AddRunCommand(app, exitCode);
  ms::AddScenarioCommand(app, exitCode);
  ms::AddPrefsCommand(app, exitCode);
  ms::AddAutoplayCommand(app, exitCode);
  ms::AddReplayCommand(app, exitCode);
#ifdef MISSIONSHOOTER_DESKTOP
  // Drawn by the window program beside this one, so this executable maps no graphics library.
  ms::AddWindowCommands(app, exitCode, ms::WindowProgramLaunchers(argc, argv));
#endif
  ms::AddReportCommand(app, exitCode);
  return ms::RunCommandLine(app, argc, argv, exitCode);
}
