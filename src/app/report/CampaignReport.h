#pragma once
// Adds up the autoplay summaries of many seeds: per mission the spread of gold and game time
// across seeds, loss and skip rates and ads by kind; per seed its totals and rows; the seeds whose
// run failed with the command that replays them; and the missions where the curves change most.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ms {

struct SeedRun {
  std::uint64_t seed = 0;
  int status = 0;                         // the autoplay's exit status
  std::optional<nlohmann::json> summary;  // its --json, when it wrote one that parses
  std::string reason;                     // why it failed, from its output
  std::string replay;                     // the command that plays it again
};

struct WeaponPrice {
  std::string name;
  int price = 0;
};

struct CampaignSetup {
  int missions = 0;
  std::string mode;
  double failRate = 0;
  std::vector<WeaponPrice> weaponPrices;
  std::vector<int> timeLimits;  // time-trial mission n at n - 1, in seconds
  double adShowSeconds = 0;     // how long one full-screen ad stays up
};

// How many of the hardest and of the most lucrative missions the table lists.
inline constexpr std::size_t kStandoutMissions = 5;

// The whole report as JSON; a seed counts when its run finished with a summary.
nlohmann::json BuildCampaignReport(const CampaignSetup& setup, const std::vector<SeedRun>& runs);

// The 10th, 50th and 90th percentile of `values` (linear between neighbours); zeros when empty.
nlohmann::json Spread(std::vector<double> values);

}  // namespace ms
