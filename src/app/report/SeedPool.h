#pragma once
// Runs one child process per seed, at most `jobs` at a time, each with its own argument vector
// (no shell in between), its output going to a log file of its own. No child outlives the pool:
// on an error, an interrupt or the parent's own death every child still running is ended.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ms {

struct SeedJob {
  std::uint64_t seed = 0;
  std::vector<std::string> arguments;  // argv[0] first
  std::filesystem::path log;           // the child's stdout and stderr
};

struct SeedExit {
  std::uint64_t seed = 0;
  int status = 0;    // the exit status, or 128 + the signal that ended it
};

// Called after each child ends, with how many have ended so far.
using SeedProgress = std::function<void(const SeedExit& exit, std::uint64_t ended)>;

// Starts a job's process; returns its id, or -1 with errno set when it cannot (EAGAIN under a
// process limit). The default forks and runs the job's program.
using SeedStarter = std::function<pid_t(const SeedJob& job)>;

// An interrupt (Ctrl-C, a kill) stopped the pool; its children were ended.
struct RunInterrupted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SeedPoolSettings {
  int parallel = 1;
  const std::atomic<bool>* interrupted = nullptr;  // set by a signal handler
  SeedStarter start;                               // empty: fork and exec
};

// Makes job `index` (from 0) when it is its turn, so a million seeds cost no more memory than ten.
using SeedJobs = std::function<SeedJob(std::uint64_t index)>;

// Runs `count` jobs and hands each exit to `onExit` as it comes. When the system refuses another
// process while some run, the pool goes on with those it has; when it refuses the first, it
// throws std::runtime_error. Throws RunInterrupted once `interrupted` is set.
void RunSeedJobs(std::uint64_t count, const SeedJobs& jobAt, const SeedPoolSettings& settings,
                 const SeedProgress& onExit);

// The largest --jobs a report takes: more processes than this help no machine.
inline constexpr int kMostJobs = 512;

}  // namespace ms
