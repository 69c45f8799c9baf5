#include "app/report/LocalRun.h"

#include <fmt/format.h>

#include <sstream>

#include "platform/store/AtomicFile.h"

namespace ms {

// A child's log holds a line a mission and what broke; far more is a runaway, read no further.
constexpr std::size_t kLargestLog = 16u << 20;

std::string FailureReason(const std::filesystem::path& log, int status) {
  std::istringstream lines(ReadFileIfPresent(log, kLargestLog).value_or(""));
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (line.find("broken at frame") != std::string::npos || line.rfind("missionshooter:", 0) == 0) return line;
    if (!line.empty()) last = line;
  }
  if (status > 128) return fmt::format("killed by signal {}", status - 128);
  return last.empty() ? fmt::format("exit status {}", status) : last;
}

void PlaySeedsHere(const std::string& self, const ReportPlan& plan, const SeedRange& range,
                   const SeedPoolSettings& pool, const std::filesystem::path& shard, const RunProgress& onEnded) {
  const std::uint64_t total = range.CountLessOne() + 1;  // a report never spans every 2^64 seeds
  const SeedJobs jobAt = [&](std::uint64_t index) {
    const std::uint64_t seed = range.first + index;
    return SeedJob{seed, plan.AutoplayArguments(self, seed, shard), FilesOf(shard, seed).log};
  };
  RunSeedJobs(total, jobAt, pool, [&](const SeedExit& exit, std::uint64_t ended) {
    const SeedFiles files = FilesOf(shard, exit.seed);
    // A broken run writes its summary and exits 1; one killed or unable to start writes none.
    std::error_code error;
    if (!std::filesystem::exists(files.summary, error)) {
      WriteFailureRecord(shard, plan.OptionsFor(exit.seed), FailureReason(files.log, exit.status));
    } else if (exit.status == 0) {
      // A finished seed's figures are all in its summary; its replay log (a megabyte of a long
      // campaign) and output go at once, so a big report's shard holds summaries only.
      RemoveFile(files.replay);
      RemoveFile(files.log);
    }
    if (onEnded) onEnded(ended, total);
  });
}

}  // namespace ms
