#include "app/scenario/ChildProcesses.h"

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ms::scenario {

namespace {

constexpr int kFailedStatus = 4;  // a child's exit when something threw out of the run itself

std::runtime_error CannotRun(const char* what) {
  return std::runtime_error(std::string("cannot run a scenario file: ") + what + ": " + std::strerror(errno));
}

// A RunWatch in memory that this process and its children share.
class SharedRunWatch {
 public:
  SharedRunWatch() {
    void* memory = ::mmap(nullptr, sizeof(RunWatch), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw CannotRun("no memory to share with its runs");
    watch_ = new (memory) RunWatch();
  }
  ~SharedRunWatch() {
    watch_->~RunWatch();
    ::munmap(watch_, sizeof(RunWatch));
  }
  SharedRunWatch(const SharedRunWatch&) = delete;
  SharedRunWatch& operator=(const SharedRunWatch&) = delete;

  RunWatch& watch() { return *watch_; }

 private:
  RunWatch* watch_;
};

// One outcome a line, with the index of its file. What a step found may hold any bytes (a
// corrupted file's): what is not UTF-8 is replaced rather than lost with the line.
std::string ToLine(std::size_t file, const Outcome& o) {
  const nlohmann::json line = {{"file", file},
                               {"name", o.name},
                               {"line", o.line},
                               {"passed", o.passed},
                               {"failedLine", o.failedLine},
                               {"step", o.step},
                               {"expected", o.expected},
                               {"found", o.found},
                               {"timedOut", o.timedOut}};
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::pair<std::size_t, Outcome> FromLine(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text);
  return {j.at("file"), Outcome{.name = j.at("name"),
                                .line = j.at("line"),
                                .passed = j.at("passed"),
                                .failedLine = j.at("failedLine"),
                                .step = j.at("step"),
                                .expected = j.at("expected"),
                                .found = j.at("found"),
                                .timedOut = j.at("timedOut")}};
}

void WriteAll(int fd, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the parent is gone; nobody is left to tell
    written += static_cast<std::size_t>(n);
  }
}

// Where a child takes up the run: a file, and a scenario of it.
struct Place {
  std::size_t file = 0;
  std::size_t scenario = 0;
};

// The parent has reported an outcome: one byte on the acknowledgement socket.
void Acknowledge(int ackFd) {
  const char done = 1;
  while (::send(ackFd, &done, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

// In the child: waits until the parent has reported the outcome just sent, so that each scenario is
// out before the next one begins (a gone parent lets it go on).
void AwaitAcknowledgement(int ackFd) {
  char done;
  while (::recv(ackFd, &done, 1, 0) < 0 && errno == EINTR) {
  }
}

// In the child: runs every scenario from `from` on, and never returns.
[[noreturn]] void RunChild(Runner& runner, const std::vector<Script>& files, Place from,
                           const std::filesystem::path& dataRoot, int fd, int ackFd) {
  try {
    for (std::size_t f = from.file; f < files.size(); ++f)
      runner.Run(files[f], f == from.file ? from.scenario : 0, dataRoot / std::to_string(f),
                 [fd, ackFd, f](const Outcome& outcome) {
                   WriteAll(fd, ToLine(f, outcome));
                   AwaitAcknowledgement(ackFd);
                 },
                 f);
  } catch (...) {
    _exit(kFailedStatus);
  }
  _exit(0);
}

std::string HowItEnded(int raw) {
  if (WIFSIGNALED(raw))
    return "its process was killed by signal " + std::to_string(WTERMSIG(raw)) + " (" + strsignal(WTERMSIG(raw)) + ")";
  if (WIFEXITED(raw)) return "its process ended with status " + std::to_string(WEXITSTATUS(raw));
  return "its process ended";
}

// Reads what a child sends until it ends, or until its run has made no progress for longer than
// the limit.
class ChildReader {
 public:
  ChildReader(int fd, const RunWatch& watch, std::chrono::duration<double> limit, WatchClock clock)
      : fd_(fd),
        watch_(watch),
        limit_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(limit)),
        clock_(std::move(clock)) {}

  // Calls `take` with each outcome read; true once the child has closed its end, false when its
  // run was stuck for longer than the limit.
  template <class Take>
  bool ReadUntilTheEnd(const Take& take) {
    // Often enough that a limit is kept to a tenth of itself, never busier than a thousand
    // looks a second, never lazier than ten.
    const auto poll = std::clamp<std::chrono::steady_clock::duration>(limit_ / 10, std::chrono::milliseconds(1),
                                                                      std::chrono::milliseconds(100));
    const int pollMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(poll).count());
    std::uint64_t seen = watch_.progress();
    auto movedAt = clock_();
    for (;;) {
      pollfd ready{fd_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, pollMs);
      if (polled < 0 && errno != EINTR) return true;
      if (polled > 0 && !ReadSome(take)) return true;
      const auto now = clock_();
      if (const std::uint64_t progress = watch_.progress(); progress != seen) {
        seen = progress;
        movedAt = now;
      } else if (now - movedAt > limit_) {
        return false;
      }
    }
  }

  // What the child sent before it was killed.
  template <class Take>
  void Drain(const Take& take) {
    while (ReadSome(take)) {
    }
  }

 private:
  // False at the end of the child's output.
  template <class Take>
  bool ReadSome(const Take& take) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      try {
        if (!garbled_) {
          auto [file, outcome] = FromLine(pending_.substr(0, end));
          take(file, std::move(outcome));
        }
      } catch (const nlohmann::json::exception&) {
        garbled_ = true;  // what follows cannot be trusted either; the child's end says the rest
      }
    }
    return true;
  }

  const int fd_;
  const RunWatch& watch_;
  const std::chrono::steady_clock::duration limit_;
  const WatchClock clock_;
  std::string pending_;
  bool garbled_ = false;
};

}  // namespace

std::vector<FileOutcome> RunInChildProcesses(const Vocabulary& vocabulary, const ChildRunOptions& options,
                                             const std::vector<Script>& files, const std::filesystem::path& dataRoot,
                                             const std::function<void(std::size_t, const Outcome&)>& sink) {
  SharedRunWatch shared;
  Runner runner(vocabulary, options.screen, &shared.watch());
  std::vector<FileOutcome> outcomes;
  for (const Script& file : files) outcomes.push_back({file.path, {}});
  // The next scenario without an outcome; a file with none left is passed over.
  Place next;
  const auto settle = [&] {
    while (next.file < files.size() && outcomes[next.file].scenarios.size() == files[next.file].scenarios.size())
      next = {next.file + 1, 0};
    if (next.file < files.size()) next.scenario = outcomes[next.file].scenarios.size();
  };
  const auto take = [&](std::size_t file, Outcome result) {
    sink(file, result);
    outcomes.at(file).scenarios.push_back(std::move(result));
  };
  for (settle(); next.file < files.size(); settle()) {
    shared.watch().ScenarioBegun(next.file, next.scenario);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw CannotRun("no pipe to its run");
    int ackEnds[2];  // parent, child
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ackEnds) != 0) {
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      throw CannotRun("no socket to its run");
    }
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
      for (const int end : {pipeEnds[0], pipeEnds[1], ackEnds[0], ackEnds[1]}) ::close(end);
      throw CannotRun("no process for its run");
    }
    if (pid == 0) {
      ::close(pipeEnds[0]);
      ::close(ackEnds[0]);
      RunChild(runner, files, next, dataRoot, pipeEnds[1], ackEnds[1]);
    }
    ::close(pipeEnds[1]);
    ::close(ackEnds[1]);
    const auto takeAndAcknowledge = [&](std::size_t file, Outcome result) {
      take(file, std::move(result));
      Acknowledge(ackEnds[0]);
    };

    ChildReader reader(pipeEnds[0], shared.watch(), options.frameLimit, options.clock);
    std::optional<Outcome> stuck;
    if (!reader.ReadUntilTheEnd(takeAndAcknowledge)) {
      stuck = shared.watch().Stuck(files, options.frameLimit);
      ::kill(pid, SIGKILL);
      reader.Drain(takeAndAcknowledge);
    }
    ::close(pipeEnds[0]);
    ::close(ackEnds[0]);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }

    settle();
    if (next.file == files.size()) break;
    // A child killed while stuck fails the scenario it was stuck in; one that ended early without
    // a word for its scenario crashed in it, at the step the watch names, or before it began.
    RunWatch& watch = shared.watch();
    if (watch.file() != next.file || watch.scenario() != next.scenario) {
      stuck.reset();
      watch.ScenarioBegun(next.file, next.scenario);
    }
    if (stuck) {
      take(next.file, *stuck);
      continue;
    }
    Outcome crashed = watch.FailedWhereItStands(files);
    crashed.expected = "the scenario to run to its end";
    crashed.found = HowItEnded(raw);
    take(next.file, std::move(crashed));
  }
  return outcomes;
}

}  // namespace ms::scenario
