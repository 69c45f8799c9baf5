/*
 * Reads exitCode through its reference after parsing, so a status stored during the parse is the
 * one returned.
 */
#include <CLI/CLI.hpp>

#include "app/Commands.h"

namespace ms {

int RunCommandLine(CLI::App& app, int argc, char** argv, const int& exitCode) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }
  return exitCode;
}

}  // namespace ms
