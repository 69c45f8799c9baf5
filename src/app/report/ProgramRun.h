#pragma once
// Runs another program (the scheduler's commands) with an argument vector, no shell in between,
// and hands back its exit status and what it printed.

#include <string>
#include <vector>

namespace ms {

struct ProgramOutput {
  int status = 0;      // the exit status, 128 + the signal that ended it, 127 when it cannot start
  std::string out;     // its standard output
  std::string error;   // its standard error, or why it could not start
};

// `arguments[0]` is looked up on PATH. Standard input is /dev/null.
ProgramOutput RunProgram(const std::vector<std::string>& arguments);

}  // namespace ms
