/*
 * Checks that economy.json is read correctly, that bad input is refused with a message saying what
 * is wrong and where, and that its numbers reach the game. Shipped supplies the real file's text,
 * Replace edits one spot of it, and ErrorOf turns the parser's exception into text to search. The
 * edits match that file character for character, so changing its spacing or values can break these
 * tests.
 */
#include "scenes/EconomyFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kits/EnemyDamage.h"
#include "platform/FileFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/headless/HeadlessHost.h"
#include "scenes/Scenes.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

std::string Shipped() {
  std::ifstream in(fs::path(MISSIONSHOOTER_ASSETS_DIR) / "economy.json");
  return {std::istreambuf_iterator<char>(in), {}};
}

// Changes the first match only. If the wanted piece is absent, the test is marked as failed and
// the text comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The fallback text matches none of the expected messages, so input that parses without complaint
// fails its case. Other exception types pass through to the test framework.
std::string ErrorOf(const std::string& text) {
  try {
    EconomyFile::Parse(text, "economy.json");
  } catch (const EconomyFileError& e) {
    return e.what();
  }
  return "no error";
}

TEST(EconomyFile, TheShippedFileHoldsTheGamesOwnNumbersAndIsNamed) {
  const Resources resources(MISSIONSHOOTER_ASSETS_DIR);
  EconomyTable loaded = EconomyFile::Load(resources);
  EXPECT_EQ(loaded.source, (fs::path(MISSIONSHOOTER_ASSETS_DIR) / "economy.json").string());
  // The path has been checked by itself; it is cleared so that the comparison is about the
  // numbers.
  loaded.source.clear();
  EXPECT_EQ(loaded, EconomyTable{}) << "economy.json and the defaults in the code say the same";
}

TEST(EconomyFile, RejectsAMalformedFileNamingTheFileAndTheLineOrKey) {
  // Several edits sit one step past a limit, such as 100001 against 100000. The empty skipRewards
  // case moves the old list under the key unused, which keeps the text well-formed JSON.
  const std::string valid = Shipped();
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{\n  \"startingGold\": 500,\n  ]\n}", "economy.json:3: not valid JSON"},
      {"[500]", "economy.json: expected a JSON object"},
      {Replace(valid, "\"freeCoins\": 2000,", ""), "economy.json: missing key \"freeCoins\""},
      {Replace(valid, "\"rifle3\": 120, ", ""), "missing key \"armory.prices.rifle3\""},
      {Replace(valid, "\"startingGold\": 500", "\"startingGold\": -1"),
       "\"startingGold\" must be a whole number from 0 to 10000000"},
      {Replace(valid, "\"perMission\": 50", "\"perMission\": 100001"),
       "\"missionReward.perMission\" must be a whole number from 0 to 100000"},
      {Replace(valid, "\"Gold1\": {\"ads\": 2", "\"Gold1\": {\"ads\": 0"),
       "\"rewardedStore.Gold1.ads\" must be a whole number from 1 to 1000"},
      {Replace(valid, "\"UnlockAllGame\": {\"ads\": 8}", "\"UnlockAllGame\": 8"),
       "\"rewardedStore.UnlockAllGame\" must be an object"},
      {Replace(valid, "\"price\": 300", "\"price\": \"300\""),
       "\"armory.LuxuryPackage.price\" must be a whole number"},
      {Replace(valid, "\"StaticTime\": 120", "\"StaticTime\": 0"),
       "\"cooldowns.StaticTime\" must be a number from 1 to 86400"},
      {Replace(valid, "\"refillSeconds\": 3600", "\"refillSeconds\": 1e12"),
       "\"energy.refillSeconds\" must be a whole number from 1 to 604800"},
      {Replace(valid, "\"skipRewards\": [", "\"skipRewards\": [], \"unused\": ["),
       "\"skipRewards\" must be a list of 1 to 90 missions"},
      {Replace(valid, "\"skipRewards\": [\n    200", "\"skipRewards\": [\n    2.5"),
       "\"skipRewards[0]\" must be a whole number from 0 to 10000000"},
  };
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos) << ErrorOf(c.text);
}

TEST(EconomyFile, AFolderWithoutOneSaysWhereItLooked) {
  const testing_support::TempFolder assets{"ms-assets"};
  try {
    EconomyFile::Load(Resources(assets.path()));
    // Reached only if Load did not throw.
    FAIL() << "loaded";
  } catch (const EconomyFileError& e) {
    EXPECT_NE(std::string(e.what()).find(assets.path().string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("expected economy.json"), std::string::npos) << e.what();
  }
}

// Balancing is an edit of the file: the game pays what it says, with no rebuild.
TEST(EconomyFile, TheGamePaysWhatTheFileSays) {
  const testing_support::TempFolder assets{"ms-assets"};
  fs::copy(MISSIONSHOOTER_ASSETS_DIR, assets.path(), fs::copy_options::recursive);
  // The shipped text comes from the original folder, because opening the copy for writing has
  // already emptied it. The temporary stream closes at the end of the statement, so the file is
  // complete before the engine is built.
  std::ofstream(assets.path() / "economy.json")
      << Replace(Shipped(), "\"missionReward\": {\"base\": 200, \"perMission\": 50}",
                 "\"missionReward\": {\"base\": 1000, \"perMission\": 7}");
  EngineOptions options;
  options.assetsRoot = assets.path();
  Engine engine(WithHeadlessHost(std::move(options)));
  scenes::RegisterAll(engine);
  engine.prefs().SetInt("LevelCount", 3);
  engine.LoadScene(scenes::kGameplay);
  engine.RunFrames(2);
  for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>())
    enemy->ApplyDamage(enemy->hitPoints, Vector3::Forward(), {}, nullptr, true, false, nullptr, 0);
  engine.RunFrames(2);
  // With LevelCount at 3 the reward is 1000 + 3 * 7 = 1021; the shipped values would give 200 + 3
  // * 50 = 350.
  EXPECT_EQ(engine.prefs().GetInt("gold", 0), 1021);
}

}  // namespace
}  // namespace ms
