#include <CLI/CLI.hpp>

#include "app/Commands.h"

namespace ms {

void AddScenarioCommand(CLI::App& app, int& exitCode) {
  auto* command = app.add_subcommand("scenario", "Run scenario files against the headless game");
  command->callback([&exitCode] { exitCode = 2; });
}

}  // namespace ms
