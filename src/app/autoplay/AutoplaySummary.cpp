/*
 * Turns the totals of an autoplay run into a mission line, a printed report and a JSON object.
 * Count only moves the three mission counters; Print and Json read the fields as they stand and
 * change nothing, so the totals must be complete before either is called. Json carries more than
 * Print: the run's options, gold split by source and a row per mission.
 */
#include "app/autoplay/AutoplaySummary.h"

#include <fmt/format.h>

#include "app/AssetsLocation.h"
#include "app/autoplay/StateHash.h"
#include "platform/core/Resources.h"
#include "scenes/EconomyFile.h"

namespace ms {

// Matches the result text exactly. Any other text moves no counter, so the three need not add up
// to the number of results passed in.
void AutoplaySummary::Count(const MissionResult& result) {
  if (result.result == "won") ++won;
  else if (result.result == "lost") ++lost;
  else if (result.result == "skipped") ++skipped;
}

std::string MissionLine(const MissionResult& result) {
  return fmt::format("{:<9} {:>2}  {:<7}  kills {:>2}  game {:7.1f} s  gold {:>7}", ModeName(result.mode),
                     result.number, result.result, result.kills, result.gameSeconds, result.goldAfter);
}

void AutoplaySummary::Print(std::ostream& out) const {
  // A run with no measured wall time reports 0 instead of dividing by zero; Json guards its
  // speedup the same way. For example, 600 s of real time played in 4 s gives 150.
  const double ratio = wallSeconds > 0 ? realSeconds / wallSeconds : 0;
  std::string ads;
  // The map is sorted by kind, so 3 rewarded and 2 banner ads read "2 banner, 3 rewarded".
  for (const auto& [kind, count] : adsShown) ads += fmt::format("{}{} {}", ads.empty() ? "" : ", ", count, kind);
  out << fmt::format("missions: {} won, {} lost, {} skipped\n", won, lost, skipped)
      << fmt::format("gold: {} earned, {} spent\n", goldEarned, goldSpent)
      << fmt::format("weapons owned: {}\n", weaponsOwned)
      << fmt::format("ads shown: {}\n", ads.empty() ? "none" : ads)
      << fmt::format("analytics events sent: {}\n", analyticsEvents)
      << fmt::format("simulated: {} frames, {:.1f} s of game time, {:.1f} s of real time\n", frames, gameSeconds,
                     realSeconds)
      << fmt::format("wall time: {:.2f} s, {:.0f} times faster than real time\n", wallSeconds, ratio)
      << fmt::format("stopped: {}\n", stoppedBy);
}

std::string EconomyFingerprint() {
  // The file is read on every call, so a summary names the economy found when its JSON is built.
  const std::optional<std::string> text = Resources(DefaultAssetsRoot()).LoadText(EconomyFile::kResource);
  return text ? TextFingerprint(*text) : "none";
}

nlohmann::json RunJson(const AutoplayOptions& options) {
  return {{"seed", options.seed},
          {"missions", options.missions},
          {"mode", ModeName(options.mode)},
          {"failRate", options.failRate},
          {"economy", EconomyFingerprint()}};
}

nlohmann::json AutoplaySummary::Json() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const MissionRow& row : missionRows) rows.push_back(row.Json());
  return {
      {"run", RunJson(options)},
      {"ending", ending},
      {"replay", replay},
      {"missions", {{"won", won}, {"lost", lost}, {"skipped", skipped}}},
      {"gold",
       {{"earned", goldEarned},
        {"spent", goldSpent},
        {"income", goldBySource.income},
        {"spending", goldBySource.spending}}},
      {"weaponsOwned", weaponsOwned},
      {"adsShown", adsShown},
      {"analyticsEvents", analyticsEvents},
      {"frames", frames},
      {"gameSeconds", gameSeconds},
      {"realSeconds", realSeconds},
      {"wallSeconds", wallSeconds},
      {"speedup", wallSeconds > 0 ? realSeconds / wallSeconds : 0},
      {"stopped", stoppedBy},
      {"missionRows", rows},
  };
}

}  // namespace ms
