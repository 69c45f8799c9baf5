/*
 * Checks how MissionTable reads and validates the mission file and how it places enemies round the
 * player. Most cases start from one small valid table and damage a single part of it, so each
 * error message can be tied to one cause. The shipped table is then held to a formula for its
 * enemy counts and time limits.
 */
#include "scenes/MissionTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Resources.h"

namespace ms {
namespace {

// Three missions, of which the first two have a time limit. The spelling and spacing matter,
// because the rejection cases replace exact pieces of this text.
constexpr const char* kValid = R"({
  "totalEnemies": [2, 3, 4],
  "levelTimerAmount": [90, 105],
  "arena": {"playerStart": [1, 0, 2], "firstRingRadius": 10, "ringStep": 5, "enemySpacing": 4, "enemyHitPoints": 100}
})";

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Gives the error message, or "no error" when the text is accepted, so a case that wrongly parses
// fails the search for its message.
std::string ErrorOf(const std::string& text) {
  try {
    MissionTable::Parse(text, "missions.json");
  } catch (const MissionTableError& e) {
    return e.what();
  }
  return "no error";
}

// Changes the first occurrence in a copy of the text. The piece must be present: otherwise find
// returns npos and replace throws std::out_of_range, which exposes a case that no longer fits
// kValid.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(MissionTable, ReadsTheCountsLimitsAndArena) {
  const MissionTable table = MissionTable::Parse(kValid, "missions.json");
  EXPECT_EQ(table.totalEnemies, (std::vector<std::int32_t>{2, 3, 4}));
  EXPECT_EQ(table.levelTimerAmount, (std::vector<std::int32_t>{90, 105}));
  EXPECT_EQ(table.arena.playerStart, (Vector3{1, 0, 2}));
  EXPECT_FLOAT_EQ(table.arena.firstRingRadius, 10);
  EXPECT_FLOAT_EQ(table.arena.enemyHitPoints, 100);
}

TEST(MissionTable, RejectsAMalformedFileNamingTheFileAndTheLineOrKey) {
  // Several cases sit just past a limit: 501 enemies, 90 repeats plus one for 91 missions, 86401
  // seconds, and eleven missions of 500 that add up to 5500. Four time limits for three missions
  // leave one without enemies. The number 1e500 does not fit a double and fails as JSON, whereas
  // 1e300 is read and then fails the range.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{\n  \"totalEnemies\": [2,\n  ]\n}", "missions.json:3: not valid JSON"},
      {"[1, 2]", "missions.json: expected a JSON object"},
      {Replace(kValid, "\"totalEnemies\": [2, 3, 4],", ""), "missing key \"totalEnemies\""},
      {Replace(kValid, "[2, 3, 4]", "[2, \"three\", 4]"), "\"totalEnemies[1]\" must be a whole number from 0 to 500"},
      {Replace(kValid, "[2, 3, 4]", "[2, -3, 4]"), "\"totalEnemies[1]\" must be a whole number from 0 to 500"},
      // What a real mission cannot hold: too many to build, a number past 64 bits, a time past a day.
      {Replace(kValid, "[2, 3, 4]", "[2, 501, 4]"), "\"totalEnemies[1]\" must be a whole number from 0 to 500"},
      {Replace(kValid, "[2, 3, 4]", "[2, 2147483647, 4]"), "\"totalEnemies[1]\" must be a whole number from 0 to 500"},
      {Replace(kValid, "[2, 3, 4]", "[2, 18446744073709551615, 4]"), "\"totalEnemies[1]\" must be a whole number"},
      {Replace(kValid, "[2, 3, 4]", "[]"), "\"totalEnemies\" must be a list of 1 to 90 missions"},
      {Replace(kValid, "[2, 3, 4]", "[" + Repeated("1, ", 90) + "1]"),
       "\"totalEnemies\" must be a list of 1 to 90 missions"},
      {Replace(kValid, "[2, 3, 4]", "[" + Repeated("500, ", 10) + "500]"), "\"totalEnemies\" adds up to 5500 enemies"},
      {Replace(kValid, "[90, 105]", "[90, 0]"), "\"levelTimerAmount[1]\" must be a whole number from 1 to 86400"},
      {Replace(kValid, "[90, 105]", "[90, 86401]"), "\"levelTimerAmount[1]\" must be a whole number from 1 to 86400"},
      {Replace(kValid, "[90, 105]", "[90, 105, 120, 135]"), "every time trial needs its enemies"},
      {Replace(kValid, "\"ringStep\": 5", "\"ringStep\": 0"), "\"arena.ringStep\" must be a number from 0.1 to 10000"},
      {Replace(kValid, "\"ringStep\": 5", "\"ringStep\": 1e-300"), "\"arena.ringStep\" must be a number from"},
      {Replace(kValid, "\"ringStep\": 5", "\"ringStep\": 1e300"), "\"arena.ringStep\" must be a number from"},
      {Replace(kValid, "\"ringStep\": 5", "\"ringStep\": 1e500"), "missions.json: not valid JSON"},
      {Replace(kValid, "[1, 0, 2]", "[1, 1e39, 2]"), "\"arena.playerStart[1]\" must be a number from -100000 to 100000"},
      {Replace(kValid, "\"enemySpacing\": 4, ", ""), "missing key \"arena.enemySpacing\""},
      {Replace(kValid, "[1, 0, 2]", "[1, 0]"), "\"arena.playerStart\" must be a list of three numbers"},
  };
  // Only a part of the message is searched for, and the whole message is printed when it is not
  // found.
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos) << ErrorOf(c.text);
}

TEST(MissionTable, AMissingFileNamesTheResourceAndFolder) {
  const Resources empty(std::filesystem::temp_directory_path() / "no-such-assets");
  try {
    MissionTable::Load(empty);
    FAIL() << "a missing table loads";
  } catch (const MissionTableError& e) {
    EXPECT_NE(std::string(e.what()).find("missions.json"), std::string::npos) << e.what();
  }
}

TEST(MissionTable, TheShippedTableHostsNinetyMissionsWithTheObjectiveCountsAndSixtyTimeLimits) {
  const MissionTable table = MissionTable::Load(Resources(MISSIONSHOOTER_ASSETS_DIR));
  ASSERT_EQ(table.totalEnemies.size(), 90u);
  ASSERT_EQ(table.levelTimerAmount.size(), 60u);
  for (int n = 1; n <= 90; ++n) {
    // Missions 1 and 2 are special; from there the count rises by one every second mission.
    // Integer division gives 4 for missions 3 and 4, 5 for mission 5, and 44 + 3 = 47 for mission
    // 90.
    const int kills = n == 1 ? 2 : n == 2 ? 3 : (n - 1) / 2 + 3;
    EXPECT_EQ(table.totalEnemies[static_cast<std::size_t>(n - 1)], kills) << "mission " << n;
    if (n <= 60) {
      // The limit grows by 15 for each enemy: mission 1 gets 60 + 15 * 2 = 90, and mission 60 with
      // 32 enemies gets 540.
      EXPECT_EQ(table.levelTimerAmount[static_cast<std::size_t>(n - 1)], 60 + 15 * kills) << "mission " << n;
    }
  }
}

TEST(MissionTable, EnemiesStandOnRingsRoundThePlayerSpacedApart) {
  const MissionTable table = MissionTable::Parse(kValid, "missions.json");
  // Zero must give an empty list. On a ring of radius 10, 15 evenly spread enemies stand about
  // 4.16 apart but 16 only 3.90, below the spacing of 4, so these two counts straddle a full first
  // ring. The largest count in the shipped table is 47.
  for (int count : {0, 1, 2, 15, 16, 47}) {
    const std::vector<Vector3> positions = table.EnemyPositions(count);
    ASSERT_EQ(positions.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < positions.size(); ++i) {
      // Measured from the player's start, which is not the origin in this table. The small
      // tolerance here and below allows for float rounding.
      const float distance = (positions[i] - table.arena.playerStart).Magnitude();
      EXPECT_GE(distance, table.arena.firstRingRadius - 1e-3f);
      // Comparing only with earlier positions covers each pair once and never an enemy with
      // itself.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_GE((positions[i] - positions[j]).Magnitude(), table.arena.enemySpacing - 1e-3f) << count;
    }
  }
}

}  // namespace
}  // namespace ms
