#pragma once
// Adds up the autoplay summaries of many seeds, one at a time and in any order: per mission the
// spread of gold and game time across seeds, losses the bot chose apart from the others, skips,
// ads by kind, gold gained and spent by source; per seed its totals; the seeds whose run failed
// with the command that replays them; the weapons' prices with the mission at which the median
// player first affords each; and the missions where the curves change most. The same summaries
// give the same report byte for byte, whatever order they come in. What grows with the seeds is
// kept in chunk files (SeedChunks), not in memory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/report/SeedChunks.h"

namespace ms {

struct WeaponPrice {
  std::string name;
  int price = 0;
};

// What the report needs besides the summaries: the game's prices and limits as the assets hold them.
struct CampaignSetup {
  std::vector<WeaponPrice> weaponPrices;
  std::vector<int> timeLimits;  // time-trial mission n at n - 1, in seconds
  double adShowSeconds = 0;     // how long one full-screen ad stays up
  std::string economyFile;      // the economy the runs played with
};

// How many of the hardest and of the most lucrative missions the table lists.
inline constexpr std::size_t kStandoutMissions = 5;
// A mission is ranked among the hardest only on at least this many seeds: fewer say little.
inline constexpr int kFewestSeedsToRank = 5;
// What the page holds the ads against: a minute and a half of full-screen ads per hour of play
// (about one in forty seconds), and one interstitial per mission.
inline constexpr double kAdSecondsPerPlayHourLimit = 90;
inline constexpr double kInterstitialsPerMissionLimit = 1;

// A summary that does not fit the report: another campaign's, a seed already counted, or not an
// autoplay summary at all. The message names what differs.
struct ReportInputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How many counted seeds the adding-up holds in memory before it writes their figures to a chunk.
inline constexpr std::size_t kSeedsPerChunk = 1024;

class CampaignReportBuilder {
 public:
  // `scratch` is a folder for the builder alone, created here and removed with it, that takes the
  // figures of every `seedsPerChunk` counted seeds, so that memory stays flat however many come.
  CampaignReportBuilder(CampaignSetup setup, std::filesystem::path scratch, std::size_t seedsPerChunk = kSeedsPerChunk);
  ~CampaignReportBuilder();

  // Adds one seed's summary as `autoplay --json` writes it (or a record of a run that ended
  // without one, "ending": "failed"). `source` names it in errors. Throws ReportInputError.
  void Add(const nlohmann::json& summary, const std::string& source);

  // Writes report.json whole to `file` and returns what it holds, but with only the first
  // `seedsKept` lines of "seeds". Throws ReportInputError for a seed added twice that Add could
  // not tell yet (its first summary already in a chunk), leaving no file.
  nlohmann::json Write(const std::filesystem::path& file, std::size_t seedsKept);

 private:
  struct Figures;
  struct Failure {
    std::string reason;
    std::string replay;
    std::string source;
    std::uint64_t order = 0;
  };
  using MissionKey = std::pair<int, int>;  // mode order, number

  void CheckRun(const nlohmann::json& run, const std::string& source) const;
  void CheckNotSeen(std::uint64_t seed, const std::string& source) const;
  void AddCounted(std::uint64_t seed, const nlohmann::json& summary, const std::string& source, std::uint64_t order);
  void ForEachLine(const std::function<void(const SeedLine&)>& each);
  nlohmann::json WriteSeeds(const std::function<void(std::string_view)>& put, std::size_t seedsKept);
  void WriteChunk();
  std::optional<int> TimeLimit(const MissionKey& key) const;
  nlohmann::json Head() const;  // report.json but its seeds

  CampaignSetup setup_;
  nlohmann::json run_;  // the options of the first summary, without its seed; every other must match
  std::uint64_t added_ = 0;    // seeds added, counted or failed
  std::uint64_t counted_ = 0;  // seeds counted
  std::map<MissionKey, std::unique_ptr<Figures>> missions_;
  std::map<std::uint64_t, Failure> failed_;
  // The counted seeds not yet in a chunk, and their part of the figures over seeds.
  std::vector<SeedLine> lines_;
  std::unordered_map<std::uint64_t, std::size_t> unwritten_;  // their seeds, at their index in lines_
  std::vector<double> adSecondsPerHour_;
  std::vector<SeedChunks::Part> adSecondsPerHourParts_;
  std::size_t seedsPerChunk_;
  SeedChunks chunks_;
};

// The 10th, 50th and 90th percentile of `values` (linear between neighbours); zeros when empty.
nlohmann::json Spread(std::vector<double> values);

}  // namespace ms
