/*
 * Feeds hand-written autoplay summaries to CampaignReportBuilder and checks the report it writes.
 * A test makes its summaries with Row, Run, Summary and Failed; the fixture adds them to a
 * builder, writes report.json and reads the text back, so figures are checked as a reader of the
 * file gets them. Many expected numbers follow from the three summaries set up in the fixture's
 * constructor, so a change to one of those rows shifts figures in several tests. Later tests vary
 * the order and the chunk size, which must not change a byte.
 */
#include "app/report/CampaignReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using ms::testing_support::ReadBytes;
using ms::testing_support::TempFolder;
using nlohmann::json;

// One attempt at a mission. The missionReward is the rise of the balance alone, floored at 0, so
// gold spent on the way is not in it: 100 to 600 with 200 spent gives a reward of 500, and
// goldSpent carries the 200.
json Row(const char* mode, int mission, const char* result, int before, int after, int spent = 0, int rewarded = 0,
         bool deliberate = false) {
  return {{"mode", mode},
          {"mission", mission},
          {"result", result},
          {"deliberate", deliberate},
          {"kills", 2},
          {"gameSeconds", 10.0 * mission},
          {"realSeconds", 60.0},
          {"goldBefore", before},
          {"goldAfter", after},
          {"goldSpent", spent},
          {"purchases", spent > 0 ? 1 : 0},
          {"ads", {{"interstitial", 1}, {"rewarded", rewarded}, {"appopen", 0}, {"banner", 3}}},
          {"income", {{"missionReward", after > before ? after - before : 0}}},
          {"spending", spent > 0 ? json{{"weaponStore", spent}} : json::object()}};
}

json Run(std::uint64_t seed, int missions = 2) {
  return {{"seed", seed}, {"missions", missions}, {"mode", "both"}, {"failRate", 0.2}};
}

// The seed's ad totals and playing time are given apart from its rows, which count 60 real seconds
// each whatever realSeconds says, so per-seed and per-mission ad figures are checked
// independently.
json Summary(std::uint64_t seed, json rows, int fullScreenAds, double realSeconds) {
  return {{"run", Run(seed)},
          {"ending", "finished"},
          {"replay", "missionshooter autoplay --seed " + std::to_string(seed)},
          {"adsShown", {{"interstitial", fullScreenAds}, {"rewarded", 0}, {"appopen", 0}, {"banner", 9}}},
          {"realSeconds", realSeconds},
          {"weaponsOwned", 2},
          {"missionRows", std::move(rows)}};
}

// Has no rows, ads or gold: the report counts such a seed under seedsRun and failedSeeds and
// leaves it out of the averages.
json Failed(std::uint64_t seed) {
  return {{"run", Run(seed)},
          {"ending", "broken"},
          {"stopped", "broken at frame 90 (mission classic 1): a rule"},
          {"replay", "missionshooter autoplay --seed 3 --until-frame 90"}};
}

class CampaignReportTest : public ::testing::Test {
 protected:
  CampaignReportTest() {
    setup_.adShowSeconds = 5;
    setup_.timeLimits = {90, 105};
    setup_.weaponPrices = {{"Falcon", 550}, {"Viper", 5000}};
    // Seed 1 loses classic 1 once (by choice), buys a weapon before winning it; seed 2 skips
    // classic 2 with a rewarded ad; seed 3 broke.
    summaries_.push_back(Summary(1,
                                 {Row("classic", 1, "lost", 0, 100, 0, 0, true), Row("classic", 1, "won", 100, 600, 200),
                                  Row("classic", 2, "won", 600, 900)},
                                 6, 1800));
    summaries_.push_back(Summary(2,
                                 {Row("classic", 1, "won", 0, 500), Row("classic", 2, "skipped", 500, 500, 0, 1),
                                  Row("timetrial", 1, "won", 500, 700)},
                                 3, 3600));
    summaries_.push_back(Failed(3));
  }
  // report.json's text, the figures of every `seedsPerChunk` seeds written to a chunk.
  std::string ReportText(const std::vector<json>& summaries, std::size_t seedsPerChunk = ms::kSeedsPerChunk) {
    const fs::path file = Fresh("report.json");
    {
      // The builder has a block of its own because its scratch folder goes when it does; the file
      // must stand complete without either when it is read below.
      ms::CampaignReportBuilder builder(setup_, Fresh("scratch"), seedsPerChunk);
      for (const json& summary : summaries) builder.Add(summary, "seed-" + summary["run"]["seed"].dump() + ".json");
      builder.Write(file, 0);
    }
    return ReadBytes(file);
  }
  json Report(const std::vector<json>& summaries) { return json::parse(ReportText(summaries)); }
  // The number follows the whole name, giving report.json-1 and then scratch-2, so no two calls in
  // a test share a path.
  fs::path Fresh(const std::string& name) { return dir_.path() / (name + "-" + std::to_string(++made_)); }
  // Returns a reference into the report passed in, so callers must keep that report in a variable
  // while they use the mission.
  static const json& Mission(const json& report, const std::string& mode, int number) {
    for (const json& m : report["missions"])
      if (m["mode"] == mode && m["mission"] == number) return m;
    throw std::runtime_error("no mission " + mode + " " + std::to_string(number));
  }
  ms::CampaignSetup setup_;
  std::vector<json> summaries_;
  TempFolder dir_{"ms-campaign"};
  int made_ = 0;
};

TEST_F(CampaignReportTest, FoldsEverySeedsAttemptsIntoOneRowPerMission) {
  const json report = Report(summaries_);
  EXPECT_EQ(report["seedsRun"], 3);
  EXPECT_EQ(report["seedsCounted"], 2);
  ASSERT_EQ(report["missions"].size(), 3u);
  EXPECT_EQ(report["missions"][2]["mode"], "timetrial");  // classic first, then by number

  // Seed 1 brings two attempts and seed 2 one; the loss rates are taken over these three attempts,
  // not over the seeds.
  const json& first = Mission(report, "classic", 1);
  EXPECT_EQ(first["seeds"], 2);
  EXPECT_EQ(first["attempts"], 3);
  EXPECT_DOUBLE_EQ(first["lossRate"].get<double>(), 1.0 / 3);
  // The one loss was the bot's choice: none it did not choose.
  EXPECT_DOUBLE_EQ(first["deliberateLossRate"].get<double>(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(first["unchosenLossRate"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(first["goldAfter"]["p50"].get<double>(), 550);  // the finishing attempt's gold
  // The two balances are 500 and 600, so a tenth of the way is 500 + 0.1 * 100 = 510.
  EXPECT_DOUBLE_EQ(first["goldAfter"]["p10"].get<double>(), 510);
  EXPECT_DOUBLE_EQ(first["goldAfter"]["p90"].get<double>(), 590);
  EXPECT_DOUBLE_EQ(first["goldEarned"]["p50"].get<double>(), 650);  // 800 with the 200 spent, and 500
  // Three attempts with one interstitial each, over 2 seeds. The banners in the same rows stay out
  // of the ad time below: 15 seconds in 0.05 hours is 300.
  EXPECT_DOUBLE_EQ(first["adsPerSeed"]["interstitial"].get<double>(), 1.5);
  // 3 interstitials of 5 s in 3 minutes of play.
  EXPECT_DOUBLE_EQ(first["adSecondsPerPlayHour"].get<double>(), 300);
  EXPECT_DOUBLE_EQ(first["incomePerSeed"]["missionReward"].get<double>(), 550);  // (100 + 500 + 500) / 2
  EXPECT_DOUBLE_EQ(first["spendingPerSeed"]["weaponStore"].get<double>(), 100);
  // No row has freeCoins, yet the report gives it as 0 and does not drop the key.
  EXPECT_DOUBLE_EQ(first["incomePerSeed"]["freeCoins"].get<double>(), 0);
  EXPECT_EQ(first["purchases"], 1);
  EXPECT_FALSE(first.contains("timeLimit"));

  const json& second = Mission(report, "classic", 2);
  EXPECT_EQ(second["skips"], 1);
  EXPECT_DOUBLE_EQ(second["skipRate"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(second["adsPerSeed"]["rewarded"].get<double>(), 0.5);
  const json& timed = Mission(report, "timetrial", 1);
  EXPECT_EQ(timed["timeLimit"], 90);
  EXPECT_DOUBLE_EQ(timed["timeShare"]["p50"].get<double>(), 10.0 / 90);
}

TEST_F(CampaignReportTest, ListsFailedSeedsWithTheirReplayAndKeepsPerSeedFigures) {
  const json report = Report(summaries_);
  ASSERT_EQ(report["failedSeeds"].size(), 1u);
  EXPECT_EQ(report["failedSeeds"][0]["seed"], 3);
  EXPECT_EQ(report["failedSeeds"][0]["replay"], "missionshooter autoplay --seed 3 --until-frame 90");
  EXPECT_EQ(report["failedSeeds"][0]["reason"], "broken at frame 90 (mission classic 1): a rule");
  ASSERT_EQ(report["seeds"].size(), 2u);
  // 6 full-screen ads of 5 s in half an hour of play; 3 in an hour.
  EXPECT_DOUBLE_EQ(report["seeds"][0]["adSecondsPerPlayHour"].get<double>(), 60);
  // Taken from the summary's totals, not its rows: 3 ads make 15 seconds in 3600, and the 9
  // banners add nothing.
  EXPECT_DOUBLE_EQ(report["seeds"][1]["adSecondsPerPlayHour"].get<double>(), 15);
  EXPECT_EQ(report["seeds"][0]["weaponsOwned"], 2);
  EXPECT_EQ(report["options"], (json{{"missions", 2}, {"mode", "both"}, {"failRate", 0.2}}));
}

// A weapon counts as affordable once the median gold after a mission reaches its price, equality
// included: Falcon costs 550, and the median of 600 and 500 is 550.
TEST_F(CampaignReportTest, NamesTheMissionAfterWhichTheMedianPlayerAffordsEachWeapon) {
  const json report = Report(summaries_);
  EXPECT_EQ(report["allWeaponsPrice"], 5550);
  ASSERT_EQ(report["weaponPrices"].size(), 2u);
  EXPECT_EQ(report["weaponPrices"][0]["firstAffordable"]["classic"], 1);  // median 550 after classic 1
  EXPECT_EQ(report["weaponPrices"][0]["firstAffordable"]["timetrial"], 1);
  EXPECT_TRUE(report["weaponPrices"][1]["firstAffordable"]["classic"].is_null());
}

// Each of the many seeds plays the same five attempts. Mission 1 loses 2 of 3 and mission 2 loses
// 1 of 2, so a ranking by plain losses would put mission 1 first.
TEST_F(CampaignReportTest, RanksOnlyMissionsOfEnoughSeedsByTheLossesTheBotDidNotChoose) {
  EXPECT_TRUE(Report(summaries_)["hardest"].empty());  // two seeds say little
  std::vector<json> many;
  for (std::uint64_t seed = 10; seed < 10 + ms::kFewestSeedsToRank; ++seed)
    many.push_back(Summary(seed,
                           {Row("classic", 1, "lost", 0, 0, 0, 0, true), Row("classic", 1, "lost", 0, 0, 0, 0, true),
                            Row("classic", 1, "won", 0, 250), Row("classic", 2, "lost", 250, 250),
                            Row("classic", 2, "won", 250, 550)},
                           1, 600));
  const json report = Report(many);
  // Mission 1 was lost more often, but only by choice; mission 2 is the one the bot could not help
  // losing, and the only one ranked.
  ASSERT_EQ(report["hardest"].size(), 1u);
  EXPECT_EQ(report["hardest"][0]["mission"], 2);
  EXPECT_EQ(report["hardest"][0]["seeds"], ms::kFewestSeedsToRank);
  EXPECT_EQ(report["hardest"][0]["attempts"], 2 * ms::kFewestSeedsToRank);
  EXPECT_DOUBLE_EQ(report["hardest"][0]["unchosenLossRate"].get<double>(), 0.5);
  // Mission 2 earns 300 a seed, from 250 to 550, against 250 for mission 1.
  EXPECT_EQ(report["mostLucrative"][0]["mission"], 2);
  EXPECT_LE(report["hardest"].size(), ms::kStandoutMissions);
}

// JSON objects dump with sorted keys, but arrays keep the order they were filled in, so this holds
// only if the builder orders seeds and missions itself. Reversed, the failed seed comes first.
TEST_F(CampaignReportTest, TheSameSummariesInAnyOrderGiveTheSameReportByteForByte) {
  std::vector<json> reversed(summaries_.rbegin(), summaries_.rend());
  EXPECT_EQ(Report(summaries_).dump(), Report(reversed).dump());
}

TEST_F(CampaignReportTest, RefusesASeedTwiceAnotherCampaignAndWhatIsNoSummary) {
  json otherCampaign = Summary(5, json::array(), 0, 60);
  otherCampaign["run"]["missions"] = 150;
  struct Case {
    json summary;
    std::string named;
  };
  // The file names in the message are those given to Add, and both summaries of seed 1 go in under
  // the same name here, hence the doubled name. A negative seed makes the whole object no summary.
  const Case cases[] = {
      {Summary(1, json::array(), 0, 60), "seed 1 is in both seed-1.json and seed-1.json"},
      {otherCampaign, "one report adds up one campaign"},
      {json{{"seedsRun", 3}}, "not an autoplay summary"},
      {json::array(), "not an autoplay summary"},
      {json{{"run", {{"seed", -4}}}, {"ending", "finished"}}, "not an autoplay summary"},
  };
  for (const Case& c : cases) {
    // Each case gets a new builder already holding one good summary, so the error caught can come
    // only from the case itself.
    ms::CampaignReportBuilder builder(setup_, Fresh("scratch"));
    builder.Add(summaries_[0], "seed-1.json");
    try {
      builder.Add(c.summary, c.summary.is_object() && c.summary.contains("run") && c.summary["run"].contains("seed")
                                 ? "seed-" + c.summary["run"]["seed"].dump() + ".json"
                                 : "stray.json");
      ADD_FAILURE() << "took " << c.summary.dump();
    } catch (const ms::ReportInputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

// Seeds of every kind of figure, added in reverse: report.json is the text one dump(2) of it
// writes, the same however many seeds a chunk takes, and the returned report is that file with
// only the seeds asked for.
TEST_F(CampaignReportTest, ChunkedFiguresWriteTheFileOneDumpWouldByteForByte) {
  std::vector<json> many;
  for (int seed = 23; seed >= 1; --seed) {
    // Scatters the gold so that it does not rise with the seed: seeds 1, 2 and 3 get 37, 74 and
    // 10.
    const int gold = seed * 37 % 101;
    json rows = {Row("classic", 1, seed % 4 == 0 ? "lost" : "won", 0, gold * 3, seed % 3 * 50, seed % 2),
                 Row("classic", 2, seed % 5 == 0 ? "skipped" : "won", gold * 3, gold * 7 + seed),
                 Row("timetrial", 1, "won", gold * 7 + seed, gold * 9, 0, 0, seed % 6 == 0)};
    // Many of these have no exact double, such as 100 / 3 + 1 for seed 3, so sums whose order
    // depended on the chunks could differ in the last digit and show in the text.
    for (json& row : rows) row["gameSeconds"] = 100.0 / seed + row["mission"].get<int>();
    if (seed > 11) rows.push_back(Row("timetrial", 2, "won", gold * 9, gold * 9 + seed));  // not every seed
    json summary = Summary(static_cast<std::uint64_t>(seed), rows, seed % 7, 1000.0 / 3 * seed);
    // nlohmann's dump throws on invalid UTF-8 unless told to replace it, so this name would stop a
    // writer using the default handler.
    summary["gold"] = {{"earned", gold}, {"income", {{"caf\xC3", seed}}}};  // a name that is not UTF-8
    many.push_back(summary);
  }
  many.push_back(Failed(31));
  const std::string whole = ReportText(many);
  // Parsing and dumping again settles key order, indent and number format, so the written text has
  // no room for a layout of its own.
  EXPECT_EQ(json::parse(whole).dump(2, ' ', false, json::error_handler_t::replace) + "\n", whole);
  // One seed a chunk gives the most chunks to merge, and 7 does not divide the 23 counted seeds
  // evenly.
  for (const std::size_t perChunk : {1, 3, 7}) EXPECT_EQ(ReportText(many, perChunk), whole) << perChunk << " a chunk";
  const json report = json::parse(whole);
  EXPECT_EQ(report["seedsCounted"], 23);
  EXPECT_EQ(report["seeds"][0]["seed"], 1);
  EXPECT_EQ(Mission(report, "timetrial", 2)["seeds"], 12);

  const std::string empty = ReportText({Failed(3)});
  EXPECT_EQ(json::parse(empty).dump(2, ' ', false, json::error_handler_t::replace) + "\n", empty);

  const fs::path file = Fresh("report.json");
  ms::CampaignReportBuilder builder(setup_, Fresh("scratch"), 5);
  for (const json& summary : many) builder.Add(summary, "seed.json");
  json kept = builder.Write(file, 2);
  ASSERT_EQ(kept["seeds"].size(), 2u);
  EXPECT_EQ(kept["seeds"][1], report["seeds"][1]);
  // With the full list put back, a difference in any other field still shows.
  kept["seeds"] = report["seeds"];
  EXPECT_EQ(kept, report);
}

// A seed whose first summary is in a chunk already is found when the seeds are merged: the write
// fails naming both files in the order they came, leaving no file, and the chunks are removed.
TEST_F(CampaignReportTest, ASeedTwiceAcrossChunksFailsTheWriteAndLeavesNothing) {
  const json cases[] = {summaries_[0], Failed(1)};
  for (const json& again : cases) {
    SCOPED_TRACE(again["ending"].get<std::string>());
    const fs::path file = Fresh("report.json");
    const fs::path scratch = Fresh("scratch");
    {
      // With one seed a chunk, the first seed 1 is already written out when the third summary
      // comes, so Add takes it and the repeat must surface in Write.
      ms::CampaignReportBuilder builder(setup_, scratch, 1);
      builder.Add(summaries_[0], "a/seed-1.json");
      builder.Add(summaries_[1], "a/seed-2.json");
      builder.Add(again, "b/seed-1.json");
      try {
        builder.Write(file, 0);
        ADD_FAILURE() << "wrote a seed twice";
      } catch (const ms::ReportInputError& e) {
        EXPECT_STREQ(e.what(), "seed 1 is in both a/seed-1.json and b/seed-1.json: each seed counts once");
      }
      // A failed write leaves the chunks where they are; it is the end of the builder that removes
      // them.
      EXPECT_TRUE(fs::is_directory(scratch));
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(scratch));
  }
}

// A percentile p sits at position p * (n - 1) of the sorted values. The eleven values come
// unsorted, and p10 lands on position 1, which holds 10. No values give zeros, and a single value
// is all three percentiles.
TEST(SpreadTest, PercentilesInterpolateBetweenNeighbours) {
  EXPECT_EQ(ms::Spread({}), (json{{"p10", 0.0}, {"p50", 0.0}, {"p90", 0.0}}));
  EXPECT_EQ(ms::Spread({7}), (json{{"p10", 7.0}, {"p50", 7.0}, {"p90", 7.0}}));
  const json spread = ms::Spread({30, 0, 10, 20, 40, 50, 60, 70, 80, 90, 100});
  EXPECT_DOUBLE_EQ(spread["p10"].get<double>(), 10);
  EXPECT_DOUBLE_EQ(spread["p50"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(spread["p90"].get<double>(), 90);
}

}  // namespace
