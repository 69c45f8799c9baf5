#pragma once
// What a report plays: its seeds and the options every seed's autoplay shares, and the files each
// seed leaves in a shard folder (seed-N.json, seed-N.log, seed-N.replay). The same plan gives the
// same autoplays whether this machine or a cluster plays them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "app/report/SeedRange.h"

namespace ms {

struct SeedFiles {
  std::filesystem::path summary;  // autoplay --json, or a record of a run that left none
  std::filesystem::path log;      // what the autoplay printed
  std::filesystem::path replay;   // its replay log
};

SeedFiles FilesOf(const std::filesystem::path& shard, std::uint64_t seed);

struct ReportPlan {
  SeedRange seeds;
  int missions = 150;
  Mode mode = Mode::Both;
  double failRate = 0.2;

  AutoplayOptions OptionsFor(std::uint64_t seed) const;
  // The autoplay of one seed by the executable `self`, its files in `shard`.
  std::vector<std::string> AutoplayArguments(const std::string& self, std::uint64_t seed,
                                             const std::filesystem::path& shard) const;
  // The options of `report run` and `report` that fix what each seed plays.
  std::vector<std::string> CampaignArguments() const;
};

// A seed whose autoplay ended without writing its summary (killed, or it could not start):
// written in its place so that whoever adds the shard up lists the seed as failed.
void WriteFailureRecord(const std::filesystem::path& shard, const AutoplayOptions& options, const std::string& reason);

}  // namespace ms
