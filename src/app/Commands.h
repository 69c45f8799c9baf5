#pragma once
// The subcommands of the `missionshooter` executable. Each adds itself to the CLI and, when it
// runs, stores the process exit status in `exitCode`.

namespace CLI {
class App;
}

namespace ms {

void AddRunCommand(CLI::App& app, int& exitCode);
void AddScenarioCommand(CLI::App& app, int& exitCode);
void AddPrefsCommand(CLI::App& app, int& exitCode);
void AddAutoplayCommand(CLI::App& app, int& exitCode);
void AddReplayCommand(CLI::App& app, int& exitCode);
void AddReportCommand(CLI::App& app, int& exitCode);

// Parses the command line and runs the subcommand it names: its exit status, or 2 for a usage
// mistake (0 for --help), as for every command-line tool.
int RunCommandLine(CLI::App& app, int argc, char** argv, const int& exitCode);

}  // namespace ms
