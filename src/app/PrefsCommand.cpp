#include <CLI/CLI.hpp>

#include "app/Commands.h"

namespace ms {

void AddPrefsCommand(CLI::App& app, int& exitCode) {
  auto* command = app.add_subcommand("prefs", "List the stored keys, or reset them");
  command->callback([&exitCode] { exitCode = 0; });
}

}  // namespace ms
