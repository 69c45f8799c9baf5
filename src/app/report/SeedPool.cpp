/*
 * Forks a child per job, keeps up to `parallel` running and collects them in whatever order they
 * end. A map from pid to job index brings each exit back to its job's slot. All of it, the
 * progress callback included, runs on the calling thread.
 */
#include "app/report/SeedPool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

namespace ms {

namespace {

// In the child: output to the log, then the program itself. Only async-signal-safe calls here.
[[noreturn]] void ExecJob(const char* log, char* const* argv) {
  const int fd = ::open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
  }
  const int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
  ::execv(argv[0], argv);
  // Reached only when execv fails; the job then ends with status 127.
  _exit(127);
}

pid_t Start(const SeedJob& job) {
  // The argument array and log path are built before the fork, because the child must not allocate
  // memory.
  std::vector<char*> argv;
  for (const std::string& argument : job.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string log = job.log.string();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(errno));
  if (pid == 0) ExecJob(log.c_str(), argv.data());
  return pid;
}

int ExitStatus(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  // A child killed by signal 9 gives 137.
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return 1;
}

}  // namespace

std::vector<SeedExit> RunSeedJobs(const std::vector<SeedJob>& jobs, int parallel, const SeedProgress& onExit) {
  std::vector<SeedExit> exits(jobs.size());
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  int ended = 0;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
      exits[next].seed = jobs[next].seed;
      running[Start(jobs[next])] = next;
      ++next;
    }
    int raw = 0;
    const pid_t pid = ::waitpid(-1, &raw, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for
    }
    const auto found = running.find(pid);
    // waitpid(-1) also returns children started elsewhere in the process; those are not counted.
    if (found == running.end()) continue;
    SeedExit& exit = exits[found->second];
    exit.status = ExitStatus(raw);
    running.erase(found);
    ++ended;
    if (onExit) onExit(exit, ended);
  }
  return exits;
}

}  // namespace ms
