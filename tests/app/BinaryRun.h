#pragma once
// Running the real `missionshooter` binary from a test, as a player or a developer would.

#include <fmt/format.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ms::testing_support {

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a shell command line; stdout and stderr together.
inline Outcome RunShell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

// Runs the binary with `arguments` through the shell; stdout and stderr together.
inline Outcome RunBinary(const std::string& arguments, const std::string& input = "") {
  std::string command = fmt::format("{} {} 2>&1", MISSIONSHOOTER_BINARY, arguments);
  if (!input.empty()) command = "printf '" + input + "' | " + command;
  else command += " </dev/null";
  return RunShell(command);
}

// Runs the binary from `folder` with `environment` (NAME=VALUE words) set.
inline Outcome RunBinaryIn(const std::string& folder, const std::string& environment, const std::string& arguments) {
  return RunShell(fmt::format("cd '{}' && env {} {} {} 2>&1 </dev/null", folder, environment, MISSIONSHOOTER_BINARY,
                              arguments));
}

}  // namespace ms::testing_support
