#pragma once
// The run step on this machine: one autoplay process per seed of a range, some at a time, each
// leaving its summary in a shard folder (a failed one its output and replay log too); a seed whose
// autoplay left no summary gets a failure record saying why, from its output.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/report/ReportPlan.h"
#include "app/report/SeedPool.h"

namespace ms {

// Hears how many seeds of the range have ended, of how many.
using RunProgress = std::function<void(std::uint64_t ended, std::uint64_t total)>;

// Plays `range` by the executable `self` into `shard` (an existing folder). Throws as
// RunSeedJobs does.
void PlaySeedsHere(const std::string& self, const ReportPlan& plan, const SeedRange& range,
                   const SeedPoolSettings& pool, const std::filesystem::path& shard, const RunProgress& onEnded);

// The line of a run's output that says what broke, else its last line, else its exit status.
std::string FailureReason(const std::filesystem::path& log, int status);

}  // namespace ms
