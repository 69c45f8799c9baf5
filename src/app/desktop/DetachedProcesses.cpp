/*
 * Spawns programs and keeps each process id until a later sweep finds it finished; Start sweeps
 * before it adds another.
 */
#include "app/desktop/DetachedProcesses.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace ms {

DetachedProcesses::~DetachedProcesses() { ReapFinished(); }

std::string DetachedProcesses::Start(const std::vector<std::string>& arguments) {
  ReapFinished();
  if (arguments.empty() || arguments[0].empty()) return "no program to start";
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // The argument list must end in a null pointer; the others point into `arguments`, which
  // outlives the call.
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) return "cannot start " + arguments[0] + ": " + std::strerror(error);
  children_.push_back(child);
  return {};
}

void DetachedProcesses::ReapFinished() {
  // With WNOHANG, waitpid gives 0 for a child still running, which stays listed.
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0;  // finished, or no longer ours to wait for
  });
}

}  // namespace ms
