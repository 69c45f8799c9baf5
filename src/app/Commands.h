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

}  // namespace ms
