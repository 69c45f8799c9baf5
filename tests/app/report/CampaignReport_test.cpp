/*
 * Builds campaign reports from hand-written seed runs and checks figures small enough to work out
 * by hand. The fixture's three runs cover a loss before a win, a skip, and a run that failed
 * without a summary. Its tests read the same report from different sides: the rows per mission,
 * the failures and per-seed figures, and the rankings. The percentile helper is also checked by
 * itself.
 */
#include "app/report/CampaignReport.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Gold earned is not a field here; it follows from after minus before plus spent, so going from
// 100 to 600 with 200 spent is 700 earned. Any spending counts as one purchase.
json Row(const char* mode, int mission, const char* result, int before, int after, int spent = 0, int rewarded = 0) {
  return {{"mode", mode},          {"mission", mission},    {"result", result},
          {"kills", 2},            {"gameSeconds", 10.0 * mission}, {"goldBefore", before},
          {"goldAfter", after},    {"goldSpent", spent},    {"purchases", spent > 0 ? 1 : 0},
          {"ads", {{"interstitial", 1}, {"rewarded", rewarded}, {"appopen", 0}, {"banner", 3}}}};
}

// The full-screen ad total is given apart from the rows and need not match their sum: the first
// run has 6 here but one interstitial in each of its 3 rows. The per-hour figures follow this
// total, the per-mission ones the rows.
json Summary(json rows, int fullScreenAds, double realSeconds) {
  return {{"adsShown", {{"interstitial", fullScreenAds}, {"rewarded", 0}, {"appopen", 0}, {"banner", 9}}},
          {"realSeconds", realSeconds},
          {"missionRows", std::move(rows)}};
}

class CampaignReportTest : public ::testing::Test {
 protected:
  CampaignReportTest() {
    setup_.missions = 2;
    setup_.mode = "both";
    setup_.adShowSeconds = 5;
    setup_.timeLimits = {90, 105};
    setup_.weaponPrices = {{"Falcon", 1500}};
    // Seed 1 loses classic 1 once, buys a weapon before winning it; seed 2 skips classic 2 with a
    // rewarded ad; seed 3 broke.
    runs_.push_back({1, 0,
                     Summary({Row("classic", 1, "lost", 0, 100), Row("classic", 1, "won", 100, 600, 200),
                              Row("classic", 2, "won", 600, 900)},
                             6, 1800),
                     "", ""});
    runs_.push_back({2, 0,
                     Summary({Row("classic", 1, "won", 0, 500), Row("classic", 2, "skipped", 500, 500, 0, 1),
                              Row("timetrial", 1, "won", 500, 700)},
                             3, 3600),
                     "", ""});
    // Without a summary this run counts in seedsRun but not in seedsCounted, and it adds no
    // mission rows.
    runs_.push_back({3, 1, std::nullopt, "autoplay: broken at frame 90", "missionshooter autoplay --seed 3"});
  }
  // The result refers into the report passed in, so that report must outlive it. A missing mission
  // throws, which fails the test.
  const json& Mission(const json& report, const std::string& mode, int number) {
    for (const json& m : report["missions"])
      if (m["mode"] == mode && m["mission"] == number) return m;
    throw std::runtime_error("no mission " + mode + " " + std::to_string(number));
  }
  ms::CampaignSetup setup_;
  std::vector<ms::SeedRun> runs_;
};

TEST_F(CampaignReportTest, FoldsEverySeedsAttemptsIntoOneRowPerMission) {
  const json report = ms::BuildCampaignReport(setup_, runs_);
  EXPECT_EQ(report["seedsRun"], 3);
  EXPECT_EQ(report["seedsCounted"], 2);
  ASSERT_EQ(report["missions"].size(), 3u);
  EXPECT_EQ(report["missions"][2]["mode"], "timetrial");  // classic first, then by number

  const json& first = Mission(report, "classic", 1);
  EXPECT_EQ(first["seeds"], 2);
  EXPECT_EQ(first["attempts"], 3);
  // Attempts are pooled over the seeds: one loss in three. Averaging each seed's own rate, 1/2 and
  // 0, would give 1/4.
  EXPECT_DOUBLE_EQ(first["lossRate"].get<double>(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(first["goldAfter"]["p50"].get<double>(), 550);  // the finishing attempt's gold
  // The finishing values are 500 and 600, so the tenth percentile lies a tenth of the way between
  // them: 500 + 0.1 * 100.
  EXPECT_DOUBLE_EQ(first["goldAfter"]["p10"].get<double>(), 510);
  EXPECT_DOUBLE_EQ(first["goldAfter"]["p90"].get<double>(), 590);
  EXPECT_DOUBLE_EQ(first["goldEarned"]["p50"].get<double>(), 650);  // 800 with the 200 spent, and 500
  EXPECT_DOUBLE_EQ(first["adsPerSeed"]["interstitial"].get<double>(), 1.5);
  EXPECT_EQ(first["purchases"], 1);
  EXPECT_FALSE(first.contains("timeLimit"));

  const json& second = Mission(report, "classic", 2);
  EXPECT_EQ(second["skips"], 1);
  EXPECT_DOUBLE_EQ(second["skipRate"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(second["adsPerSeed"]["rewarded"].get<double>(), 0.5);
  EXPECT_EQ(Mission(report, "timetrial", 1)["timeLimit"], 90);
}

TEST_F(CampaignReportTest, ListsFailedSeedsWithTheirReplayAndKeepsPerSeedFigures) {
  const json report = ms::BuildCampaignReport(setup_, runs_);
  ASSERT_EQ(report["failedSeeds"].size(), 1u);
  EXPECT_EQ(report["failedSeeds"][0]["seed"], 3);
  EXPECT_EQ(report["failedSeeds"][0]["replay"], "missionshooter autoplay --seed 3");
  EXPECT_EQ(report["failedSeeds"][0]["reason"], "autoplay: broken at frame 90");
  ASSERT_EQ(report["seeds"].size(), 2u);
  // 6 full-screen ads of 5 s in half an hour of play; 3 in an hour.
  EXPECT_DOUBLE_EQ(report["seeds"][0]["adSecondsPerPlayHour"].get<double>(), 60);
  EXPECT_DOUBLE_EQ(report["seeds"][1]["adSecondsPerPlayHour"].get<double>(), 15);
  EXPECT_EQ(report["seeds"][0]["missionRows"].size(), 3u);
  EXPECT_EQ(report["weaponPrices"][0]["price"], 1500);
}

TEST_F(CampaignReportTest, StandoutsPutTheHardestAndTheMostLucrativeFirst) {
  const json report = ms::BuildCampaignReport(setup_, runs_);
  EXPECT_EQ(report["hardest"][0]["mission"], 1);
  EXPECT_EQ(report["hardest"][0]["mode"], "classic");
  EXPECT_EQ(report["mostLucrative"][0]["mission"], 1);
  // Time trial 1 has the same mission number, so the median is what tells them apart: 650 here
  // against its 200.
  EXPECT_DOUBLE_EQ(report["mostLucrative"][0]["goldEarnedMedian"].get<double>(), 650);
  EXPECT_LE(report["hardest"].size(), ms::kStandoutMissions);
}

TEST(SpreadTest, PercentilesInterpolateBetweenNeighbours) {
  EXPECT_EQ(ms::Spread({}), (json{{"p10", 0.0}, {"p50", 0.0}, {"p90", 0.0}}));
  EXPECT_EQ(ms::Spread({7}), (json{{"p10", 7.0}, {"p50", 7.0}, {"p90", 7.0}}));
  // Eleven values, given out of order: once sorted they hold positions 0 to 10, so the percentiles
  // fall exactly on positions 1, 5 and 9.
  const json spread = ms::Spread({30, 0, 10, 20, 40, 50, 60, 70, 80, 90, 100});
  EXPECT_DOUBLE_EQ(spread["p10"].get<double>(), 10);
  EXPECT_DOUBLE_EQ(spread["p50"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(spread["p90"].get<double>(), 90);
}

}  // namespace
