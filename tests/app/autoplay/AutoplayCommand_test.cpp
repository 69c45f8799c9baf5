// The autoplay and replay commands through the real binary: bad input, the replay log, a replay
// that finds where a run went another way.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/BinaryRun.h"
#include "platform/ChildProcess.h"
#include "platform/FileFaults.h"
#include "platform/store/DataFolderLock.h"

namespace {

using ms::testing_support::Outcome;
using ms::testing_support::ReadBytes;
using ms::testing_support::RunBinary;
using ms::testing_support::RunBinaryIn;
using ms::testing_support::TempFolder;
using ms::testing_support::WriteBytes;

// Files sit in the fixture's own temporary folder, and gtest builds a new fixture for each test,
// so names such as a.replay cannot collide between tests. Log returns a string because the path is
// spliced into command lines as text.
class AutoplayCommandTest : public ::testing::Test {
 protected:
  std::string Log(const std::string& name) const { return (dir_.path() / name).string(); }
  TempFolder dir_{"autoplay"};
};

TEST_F(AutoplayCommandTest, BadInputIsAUsageErrorNamingTheValueAndPlaysNothing) {
  // A command line and the text its output must contain, which is the rejected value or the place
  // in the replay file where reading stopped.
  struct Case {
    std::string arguments;
    std::string named;
  };
  const std::string log = Log("bad.replay");
  WriteBytes(dir_.path() / "foreign.replay", "a shopping list\n");
  // Four readable lines come before the frame line with the store value zz, which is why the
  // message is expected to point at short.replay:5.
  WriteBytes(dir_.path() / "short.replay", "missionshooter autoplay replay 1\nversion 1.2\noptions --missions 1 --mode classic --seed 1 --fail-rate 0\nstart fresh\nframe 30 store=zz\n");
  // This log runs through to its end line and differs from a usable one in its version, so the
  // refusal has to name version 9.9 and not a line number.
  WriteBytes(dir_.path() / "otherversion.replay", "missionshooter autoplay replay 1\nversion 9.9\noptions --missions 1 --mode classic --seed 1 --fail-rate 0\nstart fresh\nend 0 finished\n");
  // The fail rates 1.5 and -0.1 lie on either side of the range from 0 to 1, so both bounds are
  // tested. All five autoplay cases share one log path, which lets a single check after the loop
  // cover them.
  const Case cases[] = {
      {"autoplay --mode arcade --replay-log " + log, "arcade"},
      {"autoplay --missions -1 --replay-log " + log, "-1"},
      {"autoplay --fail-rate 1.5 --replay-log " + log, "1.5"},
      {"autoplay --fail-rate -0.1 --replay-log " + log, "-0.1"},
      {"autoplay --until-frame -5 --replay-log " + log, "-5"},
      {"replay " + Log("missing.replay"), "missing.replay"},
      {"replay " + Log("foreign.replay"), "foreign.replay:1: not an autoplay replay log"},
      {"replay " + Log("short.replay"), "short.replay:5"},
      {"replay " + Log("otherversion.replay"), "version 9.9"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunBinary(c.arguments);
    // Status 2 means the command could not be carried out as given. It is kept apart from status
    // 1, which the later tests expect for a replay that differs and for a run that broke a rule.
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << c.arguments << "\n" << run.output;
    // The closing summary has the form "missions: 2 won, 0 lost", so finding " won, " would mean
    // that missions were played before the input was refused.
    EXPECT_EQ(run.output.find(" won, "), std::string::npos) << c.arguments << "\n" << run.output;
  }
  // Arguments must be checked before the log is opened, since even an empty file left behind would
  // fail here.
  EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(AutoplayCommandTest, OneSeedWritesTheSameLogAndTheSummaryGoesToJson) {
  const std::string options = "autoplay --missions 2 --mode classic --seed 3 --fail-rate 0";
  const Outcome first = RunBinary(fmt::format("{} --replay-log {} --json {}", options, Log("a.replay"), Log("a.json")));
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("classic    1  won"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("classic    2  won"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("missions: 2 won, 0 lost, 0 skipped"), std::string::npos) << first.output;
  const Outcome second = RunBinary(fmt::format("{} --replay-log {}", options, Log("b.replay")));
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(ReadBytes(Log("a.replay")), ReadBytes(Log("b.replay")));
  EXPECT_NE(ReadBytes(Log("a.replay")).find("options --missions 2 --mode classic --seed 3 --fail-rate 0\n"),
            std::string::npos);

  const std::string json = ReadBytes(Log("a.json"));
  EXPECT_NE(json.find("\"won\": 2"), std::string::npos) << json;
  EXPECT_NE(json.find("\"interstitial\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"stopped\": \"missions played\""), std::string::npos) << json;
  // A row per mission, each starting with the gold the one before ended with.
  const auto rows = nlohmann::json::parse(json).at("missionRows");
  ASSERT_EQ(rows.size(), 2u) << json;
  EXPECT_EQ(rows[0]["mission"], 1);
  EXPECT_EQ(rows[1]["mission"], 2);
  EXPECT_EQ(rows[0]["goldBefore"], 0);
  EXPECT_EQ(rows[1]["goldBefore"], rows[0]["goldAfter"]);
  EXPECT_EQ(rows[1]["result"], "won");
  EXPECT_GT(rows[0]["kills"].get<int>(), 0);
  int interstitials = 0;
  for (const auto& row : rows) interstitials += row["ads"]["interstitial"].get<int>();
  EXPECT_EQ(interstitials, nlohmann::json::parse(json)["adsShown"]["interstitial"]);
  // The run names what it played, and every change of a row's gold has a source.
  nlohmann::json run = nlohmann::json::parse(json)["run"];
  EXPECT_EQ(run["economy"].get<std::string>().size(), 16u) << run;  // the economy file's fingerprint
  run.erase("economy");
  EXPECT_EQ(run, (nlohmann::json{{"seed", 3}, {"missions", 2}, {"mode", "classic"}, {"failRate", 0.0}}));
  EXPECT_EQ(nlohmann::json::parse(json)["ending"], "finished");
  for (const auto& row : rows) {
    long long flow = 0;
    for (const auto& [source, gold] : row["income"].items()) flow += gold.get<long long>();
    for (const auto& [source, gold] : row["spending"].items()) flow -= gold.get<long long>();
    EXPECT_EQ(flow, row["goldAfter"].get<long long>() - row["goldBefore"].get<long long>()) << row.dump();
  }
  EXPECT_EQ(rows[0]["income"]["startingGold"], 500);
  EXPECT_GT(rows[1]["income"]["missionReward"].get<int>(), 0);
}

TEST_F(AutoplayCommandTest, TheReplayLogGoesToTheDataFolderNeverTheCurrentOne) {
  const std::filesystem::path here = dir_.path() / "here";
  const std::filesystem::path data = dir_.path() / "data";
  std::filesystem::create_directory(here);
  struct Case {
    std::string arguments;
    std::filesystem::path log;
  };
  const Case cases[] = {
      {"", dir_.path() / "xdg" / "missionshooter" / "autoplay.replay"},  // a fresh game: the player's data folder
      {"--data-dir " + data.string(), data / "autoplay.replay"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunBinaryIn(here.string(), "XDG_DATA_HOME=" + (dir_.path() / "xdg").string(),
                                    "autoplay --missions 1 --mode classic " + c.arguments);
    ASSERT_EQ(run.status, 0) << c.arguments << "\n" << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(c.log)) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("replay log: " + c.log.string()), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(here)) << c.arguments;
  }
}

// A run killed outright leaves its fresh data folder in the temporary folder; the next run clears
// it, and leaves alone the folder of a game that is still playing.
TEST_F(AutoplayCommandTest, AKilledRunsFolderIsClearedByTheNextRun) {
  const std::filesystem::path temporary = dir_.path() / "tmp";
  std::filesystem::create_directory(temporary);
  const std::string environment = "TMPDIR=" + temporary.string();
  {
    ms::testing_support::ChildProcess killed(
        "/usr/bin/env", {environment, MISSIONSHOOTER_BINARY, "autoplay", "--missions", "50", "--replay-log", Log("k")});
    // Killed once the game holds its folder.
    const auto locked = [&] {
      for (const auto& entry : std::filesystem::directory_iterator(temporary))
        if (std::filesystem::exists(entry.path() / ".lock")) return true;
      return false;
    };
    for (int wait = 0; wait < 1000 && !locked(); ++wait) ::usleep(2000);
    killed.Kill();
    killed.Wait();
  }
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(temporary), {}), 1) << "the killed run left its folder";
  const std::filesystem::path playing = temporary / "missionshooter-autoplay-playing";
  std::filesystem::create_directory(playing);
  const ms::DataFolderLock held = ms::DataFolderLock::Take(playing);

  const Outcome next = RunBinaryIn(dir_.path().string(), environment,
                                   "autoplay --missions 1 --mode classic --replay-log " + Log("next"));
  ASSERT_EQ(next.status, 0) << next.output;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temporary)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"missionshooter-autoplay-playing"});
}

TEST_F(AutoplayCommandTest, ReplayNamesTheFirstFrameThatWentAnotherWay) {
  // The run is cut off at frame 400, and stopping at a requested frame still counts as success,
  // hence status 0 and an end line that says "stopped".
  const Outcome run = RunBinary("autoplay --missions 1 --mode timetrial --seed 4 --until-frame 400 --replay-log " +
                                Log("run.replay"));
  ASSERT_EQ(run.status, 0) << run.output;
  std::string log = ReadBytes(Log("run.replay"));
  ASSERT_NE(log.find("\nend 400 stopped\n"), std::string::npos) << log;
  // The untouched log is replayed first, so the mismatch found further down can be put down to the
  // one edited character.
  const Outcome same = RunBinary("replay " + Log("run.replay"));
  EXPECT_EQ(same.status, 0) << same.output;
  EXPECT_NE(same.output.find("replay matches"), std::string::npos) << same.output;

  // The store's fingerprint of frame 90 as another game would have left it.
  const auto at = log.find("frame 90 store=");
  ASSERT_NE(at, std::string::npos);
  const auto digit = at + std::string("frame 90 store=").size();
  // The character always changes and is still a digit, so the line stays readable. The replay then
  // reports a difference with status 1 and does not refuse the log with status 2.
  log[digit] = log[digit] == '0' ? '1' : '0';
  WriteBytes(Log("tampered.replay"), log);
  const Outcome differs = RunBinary("replay " + Log("tampered.replay"));
  EXPECT_EQ(differs.status, 1) << differs.output;
  EXPECT_NE(differs.output.find("frame 90: store differ"), std::string::npos) << differs.output;
}

TEST_F(AutoplayCommandTest, ABrokenRuleStopsTheRunWithWhatReplaysItToThatFrame) {
  // A player's progress whose catalogue then gets a second rifle equipped.
  const std::filesystem::path data = dir_.path() / "data";
  // This first run fills the data folder, including the Weapons.xml edited below, so nothing after
  // it makes sense unless it succeeds.
  ASSERT_EQ(RunBinary(fmt::format("autoplay --missions 1 --mode classic --data-dir {} --replay-log {}", data.string(),
                                  Log("first.replay")))
                .status,
            0);
  std::string catalogue = ReadBytes(data / "Weapons.xml");
  const std::string unequipped = "<Equiped>false</Equiped>";
  ASSERT_NE(catalogue.find(unequipped), std::string::npos);
  // Only the first unequipped entry is switched. It belongs to a rifle, which gives the count of 2
  // rifles and 1 shotgun expected in the report.
  catalogue.replace(catalogue.find(unequipped), unequipped.size(), "<Equiped>true</Equiped>");
  WriteBytes(data / "Weapons.xml", catalogue);

  const Outcome run = RunBinary(fmt::format("autoplay --missions 3 --mode classic --seed 9 --data-dir {} --replay-log {}",
                                            data.string(), Log("broken.replay")));
  EXPECT_EQ(run.status, 1) << run.output;
  const auto at = run.output.find("autoplay: broken at frame ");
  ASSERT_NE(at, std::string::npos) << run.output;
  // The frame is read from the output because the test does not fix where the run breaks; stoll
  // stops at the first character after the number. The same frame must then appear in the
  // suggested command and in the log's end line.
  const long long frame = std::stoll(run.output.substr(at + std::string("autoplay: broken at frame ").size()));
  EXPECT_NE(run.output.find("(seed 9, mission "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("has 2 equipped rifles and 1 equipped shotguns"), std::string::npos) << run.output;
  // The run was started without --fail-rate, yet the suggested command spells out 0.2, so
  // repeating it does not depend on the default.
  EXPECT_NE(run.output.find(fmt::format("replay to that frame: missionshooter autoplay --missions 3 --mode classic "
                                        "--seed 9 --fail-rate 0.2 --until-frame {}",
                                        frame)),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("with --data-dir set to a copy of " + data.string()), std::string::npos) << run.output;
  const std::string log = ReadBytes(Log("broken.replay"));
  EXPECT_NE(log.find(fmt::format("\nend {} broken\n", frame)), std::string::npos) << log;
  EXPECT_NE(log.find("\nstart progress\n"), std::string::npos) << log;
  // A log marked "start progress" depends on a data folder it does not contain, so replay turns it
  // down with status 2 and does not report a false difference.
  const Outcome replay = RunBinary("replay " + Log("broken.replay"));
  EXPECT_EQ(replay.status, 2) << replay.output;
  EXPECT_NE(replay.output.find("went on from a player's data folder"), std::string::npos) << replay.output;
}

}  // namespace
