#pragma once
// The run step on a Slurm cluster: the plan's seeds as one job array whose tasks each play a slice
// of seeds with `report run` into a shard folder that the nodes share. The job script stands on
// its own, so it can also be submitted by hand and the shard added up with `report build`.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/report/ReportPlan.h"

namespace ms {

// The scheduler cannot be reached, refused the job, or the job was cancelled.
struct SlurmError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SlurmSettings {
  std::string partition;   // empty: the cluster's default
  int arrayLimit = 0;      // tasks running at once; 0: as many as the cluster gives
  double pollSeconds = 2;  // between two looks at the queue
  double unreachableSeconds = 120;  // the scheduler silent this long: give up
  const std::atomic<bool>* interrupted = nullptr;
};

// How the seeds are cut into array tasks.
struct TaskSlices {
  std::uint64_t seedsPerTask = 1;
  std::uint64_t tasks = 1;
};

// As few seeds per task as the cluster's largest array (`maxArraySize` tasks) allows.
TaskSlices SliceSeeds(const SeedRange& seeds, std::uint64_t maxArraySize);

// The job script: an array of `slices.tasks` tasks, task i playing slice i into `shard`.
std::string SlurmJobScript(const std::string& self, const ReportPlan& plan, const TaskSlices& slices,
                           const std::filesystem::path& shard, const SlurmSettings& settings);

// The cluster's largest job array, from its configuration; nullopt when the scheduler does not answer.
std::optional<std::uint64_t> MaxArraySize(std::string* whyNot = nullptr);

struct SlurmProgress {
  std::uint64_t tasks = 0;
  std::uint64_t ended = 0;
  std::uint64_t running = 0;
};

// Writes the job script to `jobScript`, submits it, waits for every task while telling
// `onProgress`, and writes a failure record for each seed whose task left no summary; returns how
// the seeds were cut into tasks (task i's output is task-i.out in `shard`). Throws
// SlurmError (the job cancelled first when it was submitted), or RunInterrupted after cancelling
// the job on an interrupt.
TaskSlices PlaySeedsOnSlurm(const std::string& self, const ReportPlan& plan, const SlurmSettings& settings,
                            const std::filesystem::path& jobScript, const std::filesystem::path& shard,
                            const std::function<void(const SlurmProgress&)>& onProgress);

// Checks a partition name before it goes into a job script.
bool IsPartitionName(const std::string& name);

}  // namespace ms
