#include "app/report/CampaignReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/autoplay/GoldLedger.h"

namespace ms {

namespace {

const char* const kAdKinds[] = {"interstitial", "rewarded", "appopen", "banner"};
const char* const kFullScreenAds[] = {"interstitial", "rewarded", "appopen"};

int ModeOrder(const std::string& mode) { return mode == "classic" ? 0 : mode == "timetrial" ? 1 : 2; }

double Rate(long long part, long long whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// Per-seed means of counts kept as integer sums, so the order the seeds come in changes nothing.
nlohmann::json PerSeed(const std::map<std::string, long long>& sums, int seeds, const auto& keys) {
  nlohmann::json out = nlohmann::json::object();
  for (const char* key : keys) {
    const auto found = sums.find(key);
    out[key] = seeds > 0 && found != sums.end() ? static_cast<double>(found->second) / seeds : 0.0;
  }
  return out;
}

void AddCounts(std::map<std::string, long long>& sums, const nlohmann::json& counts) {
  if (!counts.is_object()) return;
  for (const auto& [key, count] : counts.items())
    if (count.is_number_integer()) sums[key] += count.get<long long>();
}

long long Milliseconds(double seconds) { return std::llround(seconds * 1000); }

}  // namespace

// One mission of one mode, across the seeds that reached it.
struct CampaignReportBuilder::Figures {
  std::string mode;
  int number = 0;
  int seeds = 0;
  long long attempts = 0;
  long long losses = 0;
  long long deliberateLosses = 0;
  long long skips = 0;
  long long purchases = 0;
  long long realMilliseconds = 0;
  std::vector<double> goldAfter;
  std::vector<double> goldEarned;
  std::vector<double> gameSeconds;
  std::vector<double> timeShare;  // time trial: the finishing attempt's time over the limit
  std::map<std::string, long long> ads;
  std::map<std::string, long long> income;
  std::map<std::string, long long> spending;

  // One seed's rows of this mission, in the order played.
  void AddSeed(const std::vector<const nlohmann::json*>& rows, std::optional<int> timeLimit) {
    ++seeds;
    long long spent = 0;
    for (const nlohmann::json* row : rows) {
      ++attempts;
      const std::string result = row->value("result", "");
      if (result == "lost") ++losses;
      if (result == "lost" && row->value("deliberate", false)) ++deliberateLosses;
      if (result == "skipped") ++skips;
      spent += row->value("goldSpent", 0LL);
      purchases += row->value("purchases", 0);
      realMilliseconds += Milliseconds(row->value("realSeconds", 0.0));
      AddCounts(ads, row->value("ads", nlohmann::json::object()));
      AddCounts(income, row->value("income", nlohmann::json::object()));
      AddCounts(spending, row->value("spending", nlohmann::json::object()));
    }
    const nlohmann::json& last = *rows.back();
    const double after = last.value("goldAfter", 0);
    goldAfter.push_back(after);
    goldEarned.push_back(after - rows.front()->value("goldBefore", 0) + static_cast<double>(spent));
    const double seconds = last.value("gameSeconds", 0.0);
    gameSeconds.push_back(seconds);
    if (timeLimit && *timeLimit > 0) timeShare.push_back(seconds / *timeLimit);
  }

  nlohmann::json Json(std::optional<int> timeLimit, double adShowSeconds) const {
    long long fullScreen = 0;
    for (const char* kind : kFullScreenAds)
      if (const auto found = ads.find(kind); found != ads.end()) fullScreen += found->second;
    const double adSeconds = static_cast<double>(fullScreen) * adShowSeconds;
    nlohmann::json mission = {
        {"mode", mode},
        {"mission", number},
        {"seeds", seeds},
        {"attempts", attempts},
        {"losses", losses},
        {"lossRate", Rate(losses, attempts)},
        {"deliberateLosses", deliberateLosses},
        {"deliberateLossRate", Rate(deliberateLosses, attempts)},
        {"unchosenLossRate", Rate(losses - deliberateLosses, attempts)},
        {"skips", skips},
        {"skipRate", Rate(skips, seeds)},
        {"purchases", purchases},
        {"goldAfter", Spread(goldAfter)},
        {"goldEarned", Spread(goldEarned)},
        {"gameSeconds", Spread(gameSeconds)},
        {"adsPerSeed", PerSeed(ads, seeds, kAdKinds)},
        {"adSecondsPerPlayHour",
         realMilliseconds > 0 ? adSeconds * 3600 * 1000 / static_cast<double>(realMilliseconds) : 0.0},
        {"incomePerSeed", PerSeed(income, seeds, kIncomeSources)},
        {"spendingPerSeed", PerSeed(spending, seeds, kSpendingSources)},
    };
    if (timeLimit) {
      mission["timeLimit"] = *timeLimit;
      mission["timeShare"] = Spread(timeShare);
    }
    return mission;
  }
};

CampaignReportBuilder::CampaignReportBuilder(CampaignSetup setup) : setup_(std::move(setup)) {}

void CampaignReportBuilder::CheckRun(const nlohmann::json& run, const std::string& source) const {
  nlohmann::json options = run;
  options.erase("seed");
  if (run_.is_null()) return;
  if (options != run_)
    throw ReportInputError(fmt::format("{} played {}, the summaries before it {}: one report adds up one campaign",
                                       source, options.dump(), run_.dump()));
}

void CampaignReportBuilder::Add(const nlohmann::json& summary, const std::string& source) {
  const auto run = summary.find("run");
  if (!summary.is_object() || run == summary.end() || !run->is_object() || !run->contains("seed") ||
      !run->at("seed").is_number_unsigned() || !summary.contains("ending"))
    throw ReportInputError(source + ": not an autoplay summary (autoplay --json writes them)");
  const auto seed = run->at("seed").get<std::uint64_t>();
  if (const auto earlier = sources_.find(seed); earlier != sources_.end())
    throw ReportInputError(fmt::format("seed {} is in both {} and {}: each seed counts once", seed, earlier->second, source));
  CheckRun(*run, source);
  if (run_.is_null()) {
    run_ = *run;
    run_.erase("seed");
  }
  sources_[seed] = source;
  if (summary.value("ending", "") != "finished") {
    failed_[seed] = {summary.value("stopped", "it ended without a summary"), summary.value("replay", "")};
    return;
  }
  AddCounted(seed, summary);
}

void CampaignReportBuilder::AddCounted(std::uint64_t seed, const nlohmann::json& summary) {
  std::map<MissionKey, std::vector<const nlohmann::json*>> rowsByMission;
  const auto rows = summary.find("missionRows");
  if (rows == summary.end() || !rows->is_array()) return;
  for (const nlohmann::json& row : *rows) {
    const std::string mode = row.value("mode", "");
    const MissionKey key{ModeOrder(mode), row.value("mission", 0)};
    rowsByMission[key].push_back(&row);
    std::shared_ptr<Figures>& figures = missions_[key];
    if (!figures) {
      figures = std::make_shared<Figures>();
      figures->mode = mode;
      figures->number = key.second;
    }
  }
  for (const auto& [key, missionRows] : rowsByMission) {
    std::optional<int> limit;
    if (key.first == 1 && key.second >= 1 && key.second <= static_cast<int>(setup_.timeLimits.size()))
      limit = setup_.timeLimits[static_cast<std::size_t>(key.second - 1)];
    missions_[key]->AddSeed(missionRows, limit);
  }

  const nlohmann::json shown = summary.value("adsShown", nlohmann::json::object());
  long long fullScreen = 0;
  for (const char* kind : kFullScreenAds) fullScreen += shown.value(kind, 0LL);
  const double realSeconds = summary.value("realSeconds", 0.0);
  const double adSeconds = static_cast<double>(fullScreen) * setup_.adShowSeconds;
  seeds_[seed] = {
      {"seed", seed},
      {"missions", summary.value("missions", nlohmann::json::object())},
      {"gold", summary.value("gold", nlohmann::json::object())},
      {"weaponsOwned", summary.value("weaponsOwned", 0)},
      {"adsShown", shown},
      {"adSeconds", adSeconds},
      {"adSecondsPerPlayHour", realSeconds > 0 ? adSeconds * 3600 / realSeconds : 0},
      {"gameSeconds", summary.value("gameSeconds", 0.0)},
      {"realSeconds", realSeconds},
  };
}

namespace {

// The first `kStandoutMissions` missions played by enough seeds whose `key` is above zero, highest
// first; ties keep campaign order.
nlohmann::json Standouts(const nlohmann::json& missions, const std::function<double(const nlohmann::json&)>& key) {
  std::vector<const nlohmann::json*> order;
  for (const nlohmann::json& mission : missions)
    if (mission["seeds"].get<int>() >= kFewestSeedsToRank && key(mission) > 0) order.push_back(&mission);
  std::stable_sort(order.begin(), order.end(),
                   [&key](const nlohmann::json* a, const nlohmann::json* b) { return key(*a) > key(*b); });
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < order.size() && i < kStandoutMissions; ++i) {
    const nlohmann::json& m = *order[i];
    list.push_back({{"mode", m["mode"]},
                    {"mission", m["mission"]},
                    {"seeds", m["seeds"]},
                    {"attempts", m["attempts"]},
                    {"unchosenLossRate", m["unchosenLossRate"]},
                    {"deliberateLossRate", m["deliberateLossRate"]},
                    {"goldEarnedMedian", m["goldEarned"]["p50"]}});
  }
  return list;
}

// Each weapon with the first mission of each mode after which the median player holds its price.
nlohmann::json WeaponPrices(const std::vector<WeaponPrice>& weapons, const nlohmann::json& missions) {
  nlohmann::json prices = nlohmann::json::array();
  for (const WeaponPrice& weapon : weapons) {
    nlohmann::json affordable = nlohmann::json::object();
    for (const char* mode : {"classic", "timetrial"}) {
      nlohmann::json first = nullptr;
      for (const nlohmann::json& m : missions)
        if (m["mode"] == mode && m["goldAfter"]["p50"].get<double>() >= weapon.price) {
          first = m["mission"];
          break;
        }
      affordable[mode] = first;
    }
    prices.push_back({{"name", weapon.name}, {"price", weapon.price}, {"firstAffordable", affordable}});
  }
  return prices;
}

}  // namespace

nlohmann::json CampaignReportBuilder::Json() const {
  nlohmann::json missions = nlohmann::json::array();
  for (const auto& [key, figures] : missions_) {
    std::optional<int> limit;
    if (key.first == 1 && key.second >= 1 && key.second <= static_cast<int>(setup_.timeLimits.size()))
      limit = setup_.timeLimits[static_cast<std::size_t>(key.second - 1)];
    missions.push_back(figures->Json(limit, setup_.adShowSeconds));
  }
  nlohmann::json seeds = nlohmann::json::array();
  std::vector<double> adSecondsPerHour;
  for (const auto& [seed, line] : seeds_) {
    seeds.push_back(line);
    adSecondsPerHour.push_back(line["adSecondsPerPlayHour"].get<double>());
  }
  nlohmann::json failed = nlohmann::json::array();
  for (const auto& [seed, failure] : failed_)
    failed.push_back({{"seed", seed}, {"reason", failure.reason}, {"replay", failure.replay}});
  long long allWeapons = 0;
  for (const WeaponPrice& weapon : setup_.weaponPrices) allWeapons += weapon.price;
  return {
      {"report", "missionshooter campaign"},
      {"options", run_.is_null() ? nlohmann::json::object() : run_},
      {"seedsRun", sources_.size()},
      {"seedsCounted", seeds_.size()},
      {"failedSeeds", failed},
      {"weaponPrices", WeaponPrices(setup_.weaponPrices, missions)},
      {"allWeaponsPrice", allWeapons},
      {"adShowSeconds", setup_.adShowSeconds},
      {"economy", setup_.economyFile},
      {"thresholds",
       {{"adSecondsPerPlayHour", kAdSecondsPerPlayHourLimit}, {"interstitialsPerMission", kInterstitialsPerMissionLimit}}},
      {"fewestSeedsToRank", kFewestSeedsToRank},
      {"adSecondsPerPlayHour", Spread(adSecondsPerHour)},
      {"missions", missions},
      {"hardest", Standouts(missions, [](const nlohmann::json& m) { return m["unchosenLossRate"].get<double>(); })},
      {"mostLucrative",
       Standouts(missions, [](const nlohmann::json& m) { return m["goldEarned"]["p50"].get<double>(); })},
      {"seeds", seeds},
  };
}

nlohmann::json Spread(std::vector<double> values) {
  if (values.empty()) return {{"p10", 0.0}, {"p50", 0.0}, {"p90", 0.0}};
  std::sort(values.begin(), values.end());
  const auto at = [&values](double share) {
    const double position = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
  };
  return {{"p10", at(0.1)}, {"p50", at(0.5)}, {"p90", at(0.9)}};
}

}  // namespace ms
