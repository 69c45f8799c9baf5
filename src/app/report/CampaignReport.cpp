/*
 * Adds up the JSON summaries of many autoplay runs, one per seed, into a single campaign report.
 * Add refuses summaries that do not fit, sets failed runs aside and folds finished ones into
 * per-mission figures and one line of text per seed. Once enough seeds have gathered, their values
 * and lines move to chunks, so memory does not hold every seed's data. Write computes the head
 * from the sums and from both chunked and unwritten values, then streams it to the file with the
 * seed lines spliced in, where repeated seeds that Add could not notice are caught.
 */
#include "app/report/CampaignReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/autoplay/GoldLedger.h"
#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

const char* const kAdKinds[] = {"interstitial", "rewarded", "appopen", "banner"};
// Banners are left out: only these kinds count towards ad seconds, here and in the per-seed lines.
const char* const kFullScreenAds[] = {"interstitial", "rewarded", "appopen"};

// Gives the first half of a mission's key, so classic sorts before time trial; TimeLimit relies on
// time trial being 1.
int ModeOrder(const std::string& mode) { return mode == "classic" ? 0 : mode == "timetrial" ? 1 : 2; }

double Rate(long long part, long long whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// Per-seed means of counts kept as integer sums, so the order the seeds come in changes nothing.
nlohmann::json PerSeed(const std::map<std::string, long long>& sums, int seeds, const auto& keys) {
  nlohmann::json out = nlohmann::json::object();
  for (const char* key : keys) {
    const auto found = sums.find(key);
    // Every listed key is written, as 0 when nothing was counted, so the report's members do not
    // depend on the data. Keys outside the list are dropped.
    out[key] = seeds > 0 && found != sums.end() ? static_cast<double>(found->second) / seeds : 0.0;
  }
  return out;
}

void AddCounts(std::map<std::string, long long>& sums, const nlohmann::json& counts) {
  if (!counts.is_object()) return;
  for (const auto& [key, count] : counts.items())
    if (count.is_number_integer()) sums[key] += count.get<long long>();
}

// Times are rounded to whole milliseconds before adding, since a sum of doubles can change with
// the order of the seeds: 2.0006 seconds counts as 2001.
long long Milliseconds(double seconds) { return std::llround(seconds * 1000); }

}  // namespace

// One mission of one mode, across the seeds that reached it.
struct CampaignReportBuilder::Figures {
  std::string mode;
  int number = 0;
  int seeds = 0;
  long long attempts = 0;
  // Includes the deliberate losses; Json subtracts them to get the unchosen rate.
  long long losses = 0;
  long long deliberateLosses = 0;
  long long skips = 0;
  long long purchases = 0;
  long long realMilliseconds = 0;
  // Per seed of this chunk: the finishing attempt's gold, gold earned and game seconds; the
  // earlier chunks' in `written`, in that order.
  std::vector<double> goldAfter;
  std::vector<double> goldEarned;
  std::vector<double> gameSeconds;
  std::vector<SeedChunks::Part> written;
  std::map<std::string, long long> ads;
  std::map<std::string, long long> income;
  std::map<std::string, long long> spending;

  // One seed's rows of this mission, in the order played.
  void AddSeed(const std::vector<const nlohmann::json*>& rows) {
    // Counted once per call, however many attempts the rows hold. The rows must not be empty, as
    // the first and last are read below.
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
    // Spending is added back, because gold spent on the way was earned too: 100 before, 150 after
    // and 200 spent makes 250 earned.
    goldEarned.push_back(after - rows.front()->value("goldBefore", 0) + static_cast<double>(spent));
    gameSeconds.push_back(last.value("gameSeconds", 0.0));
  }

  void WriteChunk(SeedChunks& chunks) {
    // A mission that no seed of this chunk played gets no part.
    if (goldAfter.empty()) return;
    // The order of the three series here is the index that Values takes. Clearing them afterwards
    // keeps a seed from being read both from its chunk and from memory.
    written.push_back(chunks.Put({goldAfter, goldEarned, gameSeconds}));
    goldAfter.clear();
    goldEarned.clear();
    gameSeconds.clear();
  }

  // Every seed's value of one series: 0 gold after, 1 gold earned, 2 game seconds.
  std::vector<double> Values(const SeedChunks& chunks, std::size_t series) const {
    std::vector<double> values;
    for (const SeedChunks::Part& part : written) chunks.Read(part, series, values);
    const std::vector<double>& unwritten = series == 0 ? goldAfter : series == 1 ? goldEarned : gameSeconds;
    values.insert(values.end(), unwritten.begin(), unwritten.end());
    return values;
  }

  nlohmann::json Json(std::optional<int> timeLimit, double adShowSeconds, const SeedChunks& chunks) const {
    long long fullScreen = 0;
    for (const char* kind : kFullScreenAds)
      if (const auto found = ads.find(kind); found != ads.end()) fullScreen += found->second;
    const double adSeconds = static_cast<double>(fullScreen) * adShowSeconds;
    // Losses are shares of attempts, but skips are per seed. For the ad load, 4 full-screen ads of
    // 30 seconds make 120 ad seconds; over 1,800,000 ms of play that is 120 * 3600 * 1000 /
    // 1,800,000 = 240 per hour.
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
        {"goldAfter", Spread(Values(chunks, 0))},
        {"goldEarned", Spread(Values(chunks, 1))},
        {"adsPerSeed", PerSeed(ads, seeds, kAdKinds)},
        {"adSecondsPerPlayHour",
         realMilliseconds > 0 ? adSeconds * 3600 * 1000 / static_cast<double>(realMilliseconds) : 0.0},
        {"incomePerSeed", PerSeed(income, seeds, kIncomeSources)},
        {"spendingPerSeed", PerSeed(spending, seeds, kSpendingSources)},
    };
    std::vector<double> seconds = Values(chunks, 2);
    // Time trial: the finishing attempt's time over the limit.
    std::vector<double> timeShare;
    // The shares are worked out before `seconds` is moved away below. A limit of 0 gives no
    // shares, so Spread reports zeros for them.
    if (timeLimit && *timeLimit > 0)
      for (const double s : seconds) timeShare.push_back(s / *timeLimit);
    mission["gameSeconds"] = Spread(std::move(seconds));
    if (timeLimit) {
      mission["timeLimit"] = *timeLimit;
      mission["timeShare"] = Spread(std::move(timeShare));
    }
    return mission;
  }
};

CampaignReportBuilder::CampaignReportBuilder(CampaignSetup setup, std::filesystem::path scratch,
                                             std::size_t seedsPerChunk)
    : setup_(std::move(setup)), seedsPerChunk_(std::max<std::size_t>(seedsPerChunk, 1)), chunks_(std::move(scratch)) {}

// Defined here, where Figures is a complete type, as destroying a unique_ptr to it requires.
CampaignReportBuilder::~CampaignReportBuilder() = default;

void CampaignReportBuilder::CheckRun(const nlohmann::json& run, const std::string& source) const {
  nlohmann::json options = run;
  // The seed is the one option that may differ between runs, so it is taken out before comparing;
  // Add stores the first run's options the same way.
  options.erase("seed");
  if (run_.is_null()) return;
  if (options != run_)
    throw ReportInputError(fmt::format("{} played {}, the summaries before it {}: one report adds up one campaign",
                                       source, options.dump(), run_.dump()));
}

namespace {

ReportInputError TwiceError(std::uint64_t seed, const std::string& earlier, const std::string& later) {
  return ReportInputError(fmt::format("seed {} is in both {} and {}: each seed counts once", seed, earlier, later));
}

}  // namespace

void CampaignReportBuilder::CheckNotSeen(std::uint64_t seed, const std::string& source) const {
  // Knows the failed seeds and those not yet in a chunk. A repeat of a seed already written to a
  // chunk passes here and is caught by WriteSeeds, so memory need not hold every counted seed.
  if (const auto failed = failed_.find(seed); failed != failed_.end()) throw TwiceError(seed, failed->second.source, source);
  if (const auto counted = unwritten_.find(seed); counted != unwritten_.end())
    throw TwiceError(seed, lines_[counted->second].source, source);
}

void CampaignReportBuilder::Add(const nlohmann::json& summary, const std::string& source) {
  const auto run = summary.find("run");
  if (!summary.is_object() || run == summary.end() || !run->is_object() || !run->contains("seed") ||
      !run->at("seed").is_number_unsigned() || !summary.contains("ending"))
    throw ReportInputError(source + ": not an autoplay summary (autoplay --json writes them)");
  const auto seed = run->at("seed").get<std::uint64_t>();
  // Both checks come before anything is stored, so a summary they refuse leaves the totals as they
  // were.
  CheckNotSeen(seed, source);
  CheckRun(*run, source);
  if (run_.is_null()) {
    run_ = *run;
    run_.erase("seed");
  }
  // Failed runs take a number too, so `added_` is the count of seeds run, and the numbers tell
  // which of two clashing summaries came first.
  const std::uint64_t order = added_++;
  if (summary.value("ending", "") != "finished") {
    failed_[seed] = {summary.value("stopped", "it ended without a summary"), summary.value("replay", ""), source, order};
    return;
  }
  AddCounted(seed, summary, source, order);
}

std::optional<int> CampaignReportBuilder::TimeLimit(const MissionKey& key) const {
  // Only time trial missions have limits. They count from 1, so mission 3 reads element 2, and a
  // number outside the list has no limit.
  if (key.first == 1 && key.second >= 1 && key.second <= static_cast<int>(setup_.timeLimits.size()))
    return setup_.timeLimits[static_cast<std::size_t>(key.second - 1)];
  return std::nullopt;
}

namespace {

// A seed's line as report.json holds it: pretty-printed as an element of the top object's array.
std::string SeedLineText(const nlohmann::json& line) {
  std::string text = "    ";
  // Each element sits two levels deep, so every line is indented by four more spaces. A newline
  // inside a string is dumped as an escape, so the text is broken only between members. Invalid
  // UTF-8 is replaced instead of throwing.
  for (const char c : line.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)) {
    text += c;
    if (c == '\n') text += "    ";
  }
  return text;
}

}  // namespace

void CampaignReportBuilder::AddCounted(std::uint64_t seed, const nlohmann::json& summary, const std::string& source,
                                       std::uint64_t order) {
  // Holds pointers into `summary`, which outlives this call. Grouping first lets AddSeed see all
  // attempts at a mission together.
  std::map<MissionKey, std::vector<const nlohmann::json*>> rowsByMission;
  const auto rows = summary.find("missionRows");
  if (rows == summary.end() || !rows->is_array()) return;
  for (const nlohmann::json& row : *rows) {
    const std::string mode = row.value("mode", "");
    const MissionKey key{ModeOrder(mode), row.value("mission", 0)};
    rowsByMission[key].push_back(&row);
    std::unique_ptr<Figures>& figures = missions_[key];
    if (!figures) {
      figures = std::make_unique<Figures>();
      figures->mode = mode;
      figures->number = key.second;
    }
  }
  for (const auto& [key, missionRows] : rowsByMission) missions_[key]->AddSeed(missionRows);

  const nlohmann::json shown = summary.value("adsShown", nlohmann::json::object());
  long long fullScreen = 0;
  for (const char* kind : kFullScreenAds) fullScreen += shown.value(kind, 0LL);
  const double realSeconds = summary.value("realSeconds", 0.0);
  const double adSeconds = static_cast<double>(fullScreen) * setup_.adShowSeconds;
  const double adSecondsPerHour = realSeconds > 0 ? adSeconds * 3600 / realSeconds : 0;
  const nlohmann::json line = {
      {"seed", seed},
      {"missions", summary.value("missions", nlohmann::json::object())},
      {"gold", summary.value("gold", nlohmann::json::object())},
      {"weaponsOwned", summary.value("weaponsOwned", 0)},
      {"adsShown", shown},
      {"adSeconds", adSeconds},
      {"adSecondsPerPlayHour", adSecondsPerHour},
      {"gameSeconds", summary.value("gameSeconds", 0.0)},
      {"realSeconds", realSeconds},
  };
  ++counted_;
  // The line's index is taken before it is pushed, so CheckNotSeen can find its source.
  unwritten_[seed] = lines_.size();
  lines_.push_back({seed, order, SeedLineText(line), source});
  adSecondsPerHour_.push_back(adSecondsPerHour);
  if (lines_.size() >= seedsPerChunk_) WriteChunk();
}

void CampaignReportBuilder::WriteChunk() {
  chunks_.Begin();
  for (const auto& [key, figures] : missions_) figures->WriteChunk(chunks_);
  adSecondsPerHourParts_.push_back(chunks_.Put({adSecondsPerHour_}));
  chunks_.PutLines(lines_);
  chunks_.End();
  // These go together: `unwritten_` holds indexes into `lines_`, and a value left behind would be
  // counted again by Head.
  adSecondsPerHour_.clear();
  lines_.clear();
  unwritten_.clear();
}

void CampaignReportBuilder::ForEachLine(const std::function<void(const SeedLine&)>& each) {
  // Once any chunk exists, the remaining lines are written as a last chunk so that all come from
  // one place. A campaign smaller than one chunk is sorted and read straight from memory.
  if (!chunks_.empty()) {
    if (!lines_.empty()) WriteChunk();
    chunks_.ForEachLine(each);
    return;
  }
  SortLines(lines_);
  for (const SeedLine& line : lines_) each(line);
}

namespace {

// The first `kStandoutMissions` missions played by enough seeds whose `key` is above zero, highest
// first; ties keep campaign order.
nlohmann::json Standouts(const nlohmann::json& missions, const std::function<double(const nlohmann::json&)>& key) {
  // Points into `missions`, which must stay unchanged until the list is built. A mission few seeds
  // reached is left out, as one lucky or unlucky run could put it on top.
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
      // Stays null if the median never reaches the price. With medians of 100, 250 and 400 after
      // missions 1 to 3, a price of 300 gives mission 3. This relies on missions coming in
      // campaign order.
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

nlohmann::json CampaignReportBuilder::Head() const {
  nlohmann::json missions = nlohmann::json::array();
  for (const auto& [key, figures] : missions_) missions.push_back(figures->Json(TimeLimit(key), setup_.adShowSeconds, chunks_));
  // Gathers the hourly ad load of every counted seed, first from the chunks and then from memory,
  // since a median cannot be had from sums.
  std::vector<double> adSecondsPerHour;
  for (const SeedChunks::Part& part : adSecondsPerHourParts_) chunks_.Read(part, 0, adSecondsPerHour);
  adSecondsPerHour.insert(adSecondsPerHour.end(), adSecondsPerHour_.begin(), adSecondsPerHour_.end());
  nlohmann::json failed = nlohmann::json::array();
  for (const auto& [seed, failure] : failed_)
    failed.push_back({{"seed", seed}, {"reason", failure.reason}, {"replay", failure.replay}});
  long long allWeapons = 0;
  for (const WeaponPrice& weapon : setup_.weaponPrices) allWeapons += weapon.price;
  return {
      {"report", "missionshooter campaign"},
      {"options", run_.is_null() ? nlohmann::json::object() : run_},
      {"seedsRun", added_},
      {"seedsCounted", counted_},
      {"failedSeeds", failed},
      {"weaponPrices", WeaponPrices(setup_.weaponPrices, missions)},
      {"allWeaponsPrice", allWeapons},
      {"adShowSeconds", setup_.adShowSeconds},
      {"economy", setup_.economyFile},
      {"thresholds",
       {{"adSecondsPerPlayHour", kAdSecondsPerPlayHourLimit}, {"interstitialsPerMission", kInterstitialsPerMissionLimit}}},
      {"fewestSeedsToRank", kFewestSeedsToRank},
      {"adSecondsPerPlayHour", Spread(std::move(adSecondsPerHour))},
      {"missions", missions},
      {"hardest", Standouts(missions, [](const nlohmann::json& m) { return m["unchosenLossRate"].get<double>(); })},
      {"mostLucrative",
       Standouts(missions, [](const nlohmann::json& m) { return m["goldEarned"]["p50"].get<double>(); })},
  };
}

namespace {

// One member of report.json's top object, as nlohmann's dump(2) writes it there.
std::string MemberText(const std::string& key, const nlohmann::json& value) {
  // Dumping the member inside an object of its own gives it the right indent; cutting two
  // characters from each end then leaves a line such as   "seedsRun": 3 without a trailing
  // newline.
  nlohmann::json member = nlohmann::json::object();
  member[key] = value;
  const std::string text = member.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.substr(2, text.size() - 4);  // without "{\n" and "\n}"
}

// report.json goes to its file some tens of kilobytes at a time.
class BlockWriter {
 public:
  explicit BlockWriter(const std::filesystem::path& file) : out_(file) {}
  void Put(std::string_view bytes) {
    buffer_ += bytes;
    // The whole buffer goes out once it reaches the block size, so one long piece may make a
    // bigger write.
    if (buffer_.size() >= kBlock) Flush();
  }
  void Commit() {
    // The last, partly filled block leaves the buffer here, so this has to follow the final Put.
    Flush();
    out_.Commit();
  }

 private:
  static constexpr std::size_t kBlock = 64 << 10;
  void Flush() {
    out_.Write(buffer_);
    buffer_.clear();
  }
  AtomicFileWriter out_;
  std::string buffer_;
};

}  // namespace

nlohmann::json CampaignReportBuilder::WriteSeeds(const std::function<void(std::string_view)>& put,
                                                 std::size_t seedsKept) {
  nlohmann::json kept = nlohmann::json::array();
  std::uint64_t lines = 0;
  std::uint64_t previousSeed = 0;
  std::string previousSource;
  put("  \"seeds\": [");
  ForEachLine([&](const SeedLine& line) {
    // Compares neighbours only, which is enough because the lines arrive sorted, with equal seeds
    // side by side.
    if (lines > 0 && line.seed == previousSeed) throw TwiceError(line.seed, previousSource, line.source);
    // Catches a seed that was counted, went into a chunk and later came in again as failed. The
    // order numbers put the earlier source first in the message.
    if (const auto failed = failed_.find(line.seed); failed != failed_.end()) {
      const bool failedFirst = failed->second.order < line.order;
      throw TwiceError(line.seed, failedFirst ? failed->second.source : line.source,
                       failedFirst ? line.source : failed->second.source);
    }
    // The separator goes before each line, so there is no trailing comma and an empty campaign
    // closes as [].
    put(lines++ > 0 ? ",\n" : "\n");
    put(line.text);
    if (kept.size() < seedsKept) kept.push_back(nlohmann::json::parse(line.text));
    previousSeed = line.seed;
    previousSource = line.source;
  });
  put(lines > 0 ? "\n  ]" : "]");
  return kept;
}

nlohmann::json CampaignReportBuilder::Write(const std::filesystem::path& file, std::size_t seedsKept) {
  nlohmann::json report = Head();
  BlockWriter out(file);
  const auto put = [&out](std::string_view bytes) { out.Put(bytes); };
  // The members as dump(2) writes them, sorted by key, the seeds in their place among them.
  bool first = true;
  const auto separate = [&] {
    out.Put(first ? "{\n" : ",\n");
    first = false;
  };
  nlohmann::json kept;
  for (const auto& [key, value] : report.items()) {
    // A json object iterates in key order, so the seeds go in before the first key that sorts
    // after them: "options" comes before "seeds" and "seedsCounted" after. A null `kept` means
    // they are still to be written, since WriteSeeds returns an array even when it keeps nothing.
    if (kept.is_null() && key > "seeds") {
      separate();
      kept = WriteSeeds(put, seedsKept);
    }
    separate();
    out.Put(MemberText(key, value));
  }
  if (kept.is_null()) {
    separate();
    kept = WriteSeeds(put, seedsKept);
  }
  out.Put("\n}\n");
  // Reached only if no seed was found twice, as WriteSeeds throws before this.
  out.Commit();
  // The file holds every seed, but the returned report has just the first `seedsKept`.
  report["seeds"] = std::move(kept);
  return report;
}

nlohmann::json Spread(std::vector<double> values) {
  if (values.empty()) return {{"p10", 0.0}, {"p50", 0.0}, {"p90", 0.0}};
  std::sort(values.begin(), values.end());
  const auto at = [&values](double share) {
    // Interpolates between the two nearest ranks. For 10, 20, 30, 40 the median sits at 0.5 * 3 =
    // 1.5, half way from 20 to 30, so 25; p10 sits at 0.3 and gives 13. A single value is all
    // three.
    const double position = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
  };
  return {{"p10", at(0.1)}, {"p50", at(0.5)}, {"p90", at(0.9)}};
}

}  // namespace ms
