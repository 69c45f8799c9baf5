#pragma once
// Runs one child process per seed, at most `jobs` at a time, each with its own argument vector
// (no shell in between), its output going to a log file of its own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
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
using SeedProgress = std::function<void(const SeedExit& exit, int ended)>;

// Runs every job; returns their exits in the order of `jobs`. Throws std::runtime_error when a
// child cannot be forked at all.
std::vector<SeedExit> RunSeedJobs(const std::vector<SeedJob>& jobs, int parallel, const SeedProgress& onExit);

}  // namespace ms
