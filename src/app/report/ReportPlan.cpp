/*
 * Turns a plan and one seed into what that seed's autoplay needs: its options, its command line
 * and the paths of its three files. FilesOf alone builds the paths, so the arguments handed to the
 * child, the failure record and whoever looks for the summary agree on them.
 */
#include "app/report/ReportPlan.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplaySummary.h"
#include "platform/store/AtomicFile.h"

namespace ms {

SeedFiles FilesOf(const std::filesystem::path& shard, std::uint64_t seed) {
  const std::string stem = fmt::format("seed-{}", seed);
  return {shard / (stem + ".json"), shard / (stem + ".log"), shard / (stem + ".replay")};
}

AutoplayOptions ReportPlan::OptionsFor(std::uint64_t seed) const {
  AutoplayOptions options;
  options.missions = missions;
  options.mode = mode;
  options.seed = seed;
  options.failRate = failRate;
  return options;
}

std::vector<std::string> ReportPlan::CampaignArguments() const {
  // The shortest text that reads back as the same fail rate, so every seed plays the same draws.
  return {"--missions", std::to_string(missions), "--mode", std::string(ModeName(mode)), "--fail-rate",
          fmt::format("{}", failRate)};
}

std::vector<std::string> ReportPlan::AutoplayArguments(const std::string& self, std::uint64_t seed,
                                                       const std::filesystem::path& shard) const {
  const SeedFiles files = FilesOf(shard, seed);
  std::vector<std::string> arguments{self, "autoplay", "--seed", std::to_string(seed)};
  // The returned vector lives until the loop ends, so its strings can be moved out instead of
  // copied.
  for (std::string& argument : CampaignArguments()) arguments.push_back(std::move(argument));
  arguments.insert(arguments.end(), {"--json", files.summary.string(), "--replay-log", files.replay.string()});
  return arguments;
}

void WriteFailureRecord(const std::filesystem::path& shard, const AutoplayOptions& options, const std::string& reason) {
  const nlohmann::json record = {
      {"run", RunJson(options)},
      {"ending", "failed"},
      {"stopped", reason},
      {"replay", "missionshooter autoplay " + options.Arguments()},
  };
  // The record takes the summary's own path, so a look for that file finds the seed accounted for;
  // the log and the replay stay as they are.
  WriteFileAtomically(FilesOf(shard, options.seed).summary, record.dump(2) + "\n");
}

}  // namespace ms
