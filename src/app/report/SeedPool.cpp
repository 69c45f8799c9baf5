#include "app/report/SeedPool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

namespace ms {

namespace {

// In the child: ended with the parent, output to the log, then the program itself. Only
// async-signal-safe calls here.
[[noreturn]] void ExecJob(pid_t parent, const char* log, char* const* argv) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) _exit(128 + SIGTERM);  // the parent died before the line above
  const int fd = ::open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd >= 0) {
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
  }
  const int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
  ::execv(argv[0], argv);
  _exit(127);
}

pid_t ForkJob(const SeedJob& job) {
  std::vector<char*> argv;
  for (const std::string& argument : job.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string log = job.log.string();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) ExecJob(parent, log.c_str(), argv.data());
  return pid;
}

int ExitStatus(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  // A child killed by signal 9 gives 137.
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return 1;
}

// The children still running; whatever way the pool is left, they are ended and reaped.
class RunningChildren {
 public:
  ~RunningChildren() {
    for (const auto& [pid, index] : running_) ::kill(pid, SIGTERM);
    // An autoplay stops at the end of its frame; one that does not within a few seconds is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!running_.empty()) {
      for (auto it = running_.begin(); it != running_.end();) {
        int raw = 0;
        const pid_t done = ::waitpid(it->first, &raw, WNOHANG);
        it = done == it->first || (done < 0 && errno == ECHILD) ? running_.erase(it) : std::next(it);
      }
      if (running_.empty()) break;
      if (std::chrono::steady_clock::now() > deadline)
        for (const auto& [pid, index] : running_) ::kill(pid, SIGKILL);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  std::map<pid_t, std::uint64_t>& map() { return running_; }

 private:
  std::map<pid_t, std::uint64_t> running_;  // the seed of each
};

}  // namespace

void RunSeedJobs(std::uint64_t count, const SeedJobs& jobAt, const SeedPoolSettings& settings,
                 const SeedProgress& onExit) {
  const SeedStarter start = settings.start ? settings.start : SeedStarter(ForkJob);
  const auto interrupted = [&settings] { return settings.interrupted && settings.interrupted->load(); };
  RunningChildren children;
  std::map<pid_t, std::uint64_t>& running = children.map();
  std::uint64_t next = 0;
  std::uint64_t ended = 0;
  while (next < count || !running.empty()) {
    if (interrupted()) throw RunInterrupted("interrupted");
    while (next < count && static_cast<int>(running.size()) < settings.parallel) {
      const SeedJob job = jobAt(next);
      const pid_t pid = start(job);
      if (pid < 0) {
        const int error = errno;
        if (running.empty())
          throw std::runtime_error(std::string("cannot start a run: ") + std::strerror(error));
        break;  // the system takes no more processes now: go on with those running
      }
      running[pid] = job.seed;
      ++next;
    }
    int raw = 0;
    const pid_t pid = ::waitpid(-1, &raw, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("lost track of the runs: ") + std::strerror(errno));
    }
    const auto found = running.find(pid);
    if (found == running.end()) continue;
    const SeedExit exit{found->second, ExitStatus(raw)};
    running.erase(found);
    ++ended;
    if (onExit) onExit(exit, ended);
  }
}

}  // namespace ms
