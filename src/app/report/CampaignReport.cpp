/*
 * Folds the summaries of many seeds into one JSON report. Each seed's rows are grouped by mission,
 * each group adds one sample to that mission's figures, and the figures then become spreads, rates
 * and standout lists. Failed seeds are listed with their reason and replay but add nothing to the
 * figures. Missions are keyed by mode rank and number in ordered maps, so they come out in
 * campaign order whatever the order of the runs.
 */
#include "app/report/CampaignReport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace ms {

namespace {

const char* const kAdKinds[] = {"interstitial", "rewarded", "appopen", "banner"};
// Banners are left out here because only these kinds count towards the time spent watching ads.
const char* const kFullScreenAds[] = {"interstitial", "rewarded", "appopen"};

// One mission of one mode, across the seeds that reached it.
struct MissionFigures {
  int seeds = 0;
  int attempts = 0;
  int losses = 0;
  int skips = 0;
  // These three lists get one entry per seed, not per attempt, so a seed that retried many times
  // weighs no more than the others.
  std::vector<double> goldAfter;
  std::vector<double> goldEarned;
  std::vector<double> gameSeconds;
  std::map<std::string, long long> ads;
  long long purchases = 0;
};

// One seed's rows of one mission, folded into the figures.
void AddSeedRows(MissionFigures& figures, const std::vector<const nlohmann::json*>& rows) {
  // The rows must not be empty and must be in the order played, since the first and last give the
  // gold before and after. The caller creates a group only by adding a row to it.
  ++figures.seeds;
  long long spent = 0;
  for (const nlohmann::json* row : rows) {
    ++figures.attempts;
    const std::string result = row->value("result", "");
    if (result == "lost") ++figures.losses;
    if (result == "skipped") ++figures.skips;
    spent += row->value("goldSpent", 0LL);
    figures.purchases += row->value("purchases", 0);
    if (const auto ads = row->find("ads"); ads != row->end() && ads->is_object())
      for (const auto& [kind, count] : ads->items()) figures.ads[kind] += count.get<long long>();
  }
  const nlohmann::json& last = *rows.back();
  const double after = last.value("goldAfter", 0);
  figures.goldAfter.push_back(after);
  // Spending is added back so that purchases do not hide income: going from 100 to 150 gold with
  // 70 spent counts as 120 earned.
  figures.goldEarned.push_back(after - rows.front()->value("goldBefore", 0) + static_cast<double>(spent));
  figures.gameSeconds.push_back(last.value("gameSeconds", 0.0));
}

// A rate over nothing is reported as zero, not as a division by zero.
double Rate(long long part, long long whole) { return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0; }

nlohmann::json MissionJson(const std::string& mode, int number, const MissionFigures& f, const CampaignSetup& setup) {
  nlohmann::json ads = nlohmann::json::object();
  // Each listed kind appears even when none was shown; the figures are const, so a missing kind is
  // looked up without inserting it.
  for (const char* kind : kAdKinds)
    ads[kind] = f.seeds > 0 ? static_cast<double>(f.ads.count(kind) ? f.ads.at(kind) : 0) / f.seeds : 0.0;
  // Losses are divided by attempts but skips by seeds: 2 losses in 5 attempts give 0.4, while 1
  // skip among 4 seeds gives 0.25.
  nlohmann::json mission = {
      {"mode", mode},
      {"mission", number},
      {"seeds", f.seeds},
      {"attempts", f.attempts},
      {"losses", f.losses},
      {"lossRate", Rate(f.losses, f.attempts)},
      {"skips", f.skips},
      {"skipRate", Rate(f.skips, f.seeds)},
      {"purchases", f.purchases},
      {"goldAfter", Spread(f.goldAfter)},
      {"goldEarned", Spread(f.goldEarned)},
      {"gameSeconds", Spread(f.gameSeconds)},
      {"adsPerSeed", ads},
  };
  // Missions count from one and the limits from zero, so mission 3 reads entry 2; a mission with
  // no limit gets no such field.
  if (mode == "timetrial" && number >= 1 && number <= static_cast<int>(setup.timeLimits.size()))
    mission["timeLimit"] = setup.timeLimits[static_cast<std::size_t>(number - 1)];
  return mission;
}

nlohmann::json SeedJson(const SeedRun& run, const CampaignSetup& setup) {
  // The summary must be present; the caller sets aside runs that have none before coming here.
  const nlohmann::json& summary = *run.summary;
  const nlohmann::json shown = summary.value("adsShown", nlohmann::json::object());
  long long fullScreen = 0;
  for (const char* kind : kFullScreenAds) fullScreen += shown.value(kind, 0LL);
  const double realSeconds = summary.value("realSeconds", 0.0);
  // Ad time is an estimate, the number of full-screen ads times a fixed length: 6 ads of 30
  // seconds are 180, and over 1800 real seconds that is 360 an hour.
  const double adSeconds = static_cast<double>(fullScreen) * setup.adShowSeconds;
  return {
      {"seed", run.seed},
      {"missions", summary.value("missions", nlohmann::json::object())},
      {"gold", summary.value("gold", nlohmann::json::object())},
      {"weaponsOwned", summary.value("weaponsOwned", 0)},
      {"adsShown", shown},
      {"adSeconds", adSeconds},
      {"adSecondsPerPlayHour", realSeconds > 0 ? adSeconds * 3600 / realSeconds : 0},
      {"gameSeconds", summary.value("gameSeconds", 0.0)},
      {"realSeconds", realSeconds},
      {"wallSeconds", summary.value("wallSeconds", 0.0)},
      {"missionRows", summary.value("missionRows", nlohmann::json::array())},
  };
}

// The first `kStandoutMissions` missions by `key`, highest first; ties keep campaign order.
nlohmann::json Standouts(const nlohmann::json& missions, const std::function<double(const nlohmann::json&)>& key) {
  // Pointers are sorted so that the mission objects are neither copied nor reordered in the
  // report.
  std::vector<const nlohmann::json*> order;
  for (const nlohmann::json& mission : missions) order.push_back(&mission);
  std::stable_sort(order.begin(), order.end(),
                   [&key](const nlohmann::json* a, const nlohmann::json* b) { return key(*a) > key(*b); });
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < order.size() && i < kStandoutMissions; ++i)
    list.push_back({{"mode", (*order[i])["mode"]}, {"mission", (*order[i])["mission"]},
                    {"lossRate", (*order[i])["lossRate"]}, {"goldEarnedMedian", (*order[i])["goldEarned"]["p50"]}});
  return list;
}

}  // namespace

nlohmann::json Spread(std::vector<double> values) {
  if (values.empty()) return {{"p10", 0.0}, {"p50", 0.0}, {"p90", 0.0}};
  std::sort(values.begin(), values.end());
  // Interpolates between neighbouring sorted values: for 10, 20, 30 and 40 the median sits at
  // position 1.5 and gives 25, and p90 at 2.7 gives 37.
  const auto at = [&values](double share) {
    const double position = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // Keeps the upper neighbour inside the list, so a single value serves as all three
    // percentiles.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
  };
  return {{"p10", at(0.1)}, {"p50", at(0.5)}, {"p90", at(0.9)}};
}

nlohmann::json BuildCampaignReport(const CampaignSetup& setup, const std::vector<SeedRun>& runs) {
  // Campaign order: classic before time trial, then by number.
  const auto modeOrder = [](const std::string& mode) { return mode == "classic" ? 0 : mode == "timetrial" ? 1 : 2; };
  using Key = std::pair<int, int>;
  // The key holds only the mode's rank, so its name is kept beside it for the report.
  std::map<Key, std::string> modeNames;
  std::map<Key, MissionFigures> figures;
  nlohmann::json seeds = nlohmann::json::array();
  nlohmann::json failed = nlohmann::json::array();
  std::vector<double> adSecondsPerHour;
  for (const SeedRun& run : runs) {
    // A clean status without a summary still counts as failed, since there would be nothing to
    // fold in.
    if (run.status != 0 || !run.summary) {
      failed.push_back({{"seed", run.seed}, {"status", run.status}, {"reason", run.reason}, {"replay", run.replay}});
      continue;
    }
    std::map<Key, std::vector<const nlohmann::json*>> rowsByMission;
    // Held by reference because the groups below keep pointers to these rows.
    const nlohmann::json& rows = (*run.summary)["missionRows"];
    for (const nlohmann::json& row : rows) {
      const std::string mode = row.value("mode", "");
      const Key key{modeOrder(mode), row.value("mission", 0)};
      modeNames[key] = mode;
      rowsByMission[key].push_back(&row);
    }
    for (const auto& [key, missionRows] : rowsByMission) AddSeedRows(figures[key], missionRows);
    seeds.push_back(SeedJson(run, setup));
    // Read back from the seed's own entry, so the overall spread and the per-seed list rest on the
    // same number.
    adSecondsPerHour.push_back(seeds.back()["adSecondsPerPlayHour"].get<double>());
  }
  nlohmann::json missions = nlohmann::json::array();
  // The map's order becomes the campaign order that the standout lists fall back on for ties.
  for (const auto& [key, f] : figures) missions.push_back(MissionJson(modeNames[key], key.second, f, setup));
  nlohmann::json prices = nlohmann::json::array();
  for (const WeaponPrice& weapon : setup.weaponPrices) prices.push_back({{"name", weapon.name}, {"price", weapon.price}});
  // With 10 runs of which 2 failed, seedsRun is 10 and seedsCounted is 8.
  return {
      {"options", {{"missions", setup.missions}, {"mode", setup.mode}, {"failRate", setup.failRate}}},
      {"seedsRun", runs.size()},
      {"seedsCounted", seeds.size()},
      {"failedSeeds", failed},
      {"weaponPrices", prices},
      {"adShowSeconds", setup.adShowSeconds},
      {"adSecondsPerPlayHour", Spread(adSecondsPerHour)},
      {"missions", missions},
      {"hardest", Standouts(missions, [](const nlohmann::json& m) { return m["lossRate"].get<double>(); })},
      {"mostLucrative",
       Standouts(missions, [](const nlohmann::json& m) { return m["goldEarned"]["p50"].get<double>(); })},
      {"seeds", seeds},
  };
}

}  // namespace ms
