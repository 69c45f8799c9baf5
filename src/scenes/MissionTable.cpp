#include "scenes/MissionTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/MissionModes.h"
#include "platform/core/Resources.h"
#include "scenes/SceneDataJson.h"

namespace ms {

namespace {
using json = nlohmann::json;
using scenedata::Member;
using scenedata::Float;
using scenedata::WholeNumber;

// What a real mission can hold: more enemies would take seconds to build and never be played, a
// time limit past a day never runs out, and the arena must fit the far plane of the camera.
constexpr std::int32_t kMostEnemies = 500;
// The scene builds every mission's enemies up front, so the table as a whole is bounded as well.
constexpr std::int32_t kMostEnemiesInAllMissions = 5000;
constexpr std::size_t kMostClassicMissions = kClassicMissions;
constexpr std::size_t kMostTimeTrials = kTimeTrialMissions;
constexpr std::int32_t kLongestTimeLimit = 24 * 60 * 60;
constexpr float kShortestDistance = 0.1f;
constexpr float kLongestDistance = 10000;
constexpr float kFarthestStart = 100000;
constexpr float kMostHitPoints = 1000000;

// The mission tables as the file holds them:
//   totalEnemies      kills that win mission n, entry n - 1, for the 90 classic missions (the time
//                     trials use the first 60). Each equals the kill count of the mission's objective
//                     text: 2, 3, then one more every two missions (missions 3 and 4 need 4, ...,
//                     59 and 60 need 32), and the same rule on to mission 90 (47).
//   levelTimerAmount  the time-trial limit in seconds, entry n - 1 for the 60 time trials: a minute
//                     to get going plus 15 s per enemy to kill (90 s for mission 1, 540 s for 60), so
//                     the limit grows with the enemy count and stays a fair margin above it.
//   arena             the player's start, the rings the enemies stand on and their hit points.
std::vector<std::int32_t> Counts(const json& document, std::string_view key, std::size_t most, std::int32_t minimum,
                                 std::int32_t maximum, std::string_view source) {
  const json& list = Member<MissionTableError>(document, key, source, key);
  if (!list.is_array() || list.empty() || list.size() > most)
    throw MissionTableError(std::string(source) + ": \"" + std::string(key) + "\" must be a list of 1 to " +
                            std::to_string(most) + " missions");
  std::vector<std::int32_t> counts;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
    counts.push_back(WholeNumber<MissionTableError>(list[i], minimum, maximum, source, path));
  }
  return counts;
}

float Positive(const json& arena, std::string_view key, float minimum, float maximum, std::string_view source) {
  const std::string path = "arena." + std::string(key);
  return Float<MissionTableError>(Member<MissionTableError>(arena, key, source, path), minimum, maximum, source, path);
}

Vector3 Point(const json& arena, std::string_view key, std::string_view source) {
  const std::string path = "arena." + std::string(key);
  const json& value = Member<MissionTableError>(arena, key, source, path);
  if (!value.is_array() || value.size() != 3)
    throw MissionTableError(std::string(source) + ": \"" + path + "\" must be a list of three numbers");
  float xyz[3];
  for (std::size_t i = 0; i < 3; ++i)
    xyz[i] = Float<MissionTableError>(value[i], -kFarthestStart, kFarthestStart, source,
                                      path + "[" + std::to_string(i) + "]");
  return {xyz[0], xyz[1], xyz[2]};
}
}  // namespace

MissionTable MissionTable::Parse(std::string_view text, std::string_view source) {
  const json document = scenedata::ParseDocument<MissionTableError>(text, source);
  MissionTable table;
  table.totalEnemies = Counts(document, "totalEnemies", kMostClassicMissions, 0, kMostEnemies, source);
  table.levelTimerAmount = Counts(document, "levelTimerAmount", kMostTimeTrials, 1, kLongestTimeLimit, source);
  std::int64_t allEnemies = 0;
  for (const std::int32_t count : table.totalEnemies) allEnemies += count;
  if (allEnemies > kMostEnemiesInAllMissions)
    throw MissionTableError(std::string(source) + ": \"totalEnemies\" adds up to " + std::to_string(allEnemies) +
                            " enemies; all missions together may have at most " +
                            std::to_string(kMostEnemiesInAllMissions));
  if (table.levelTimerAmount.size() > table.totalEnemies.size())
    throw MissionTableError(std::string(source) + ": \"levelTimerAmount\" has " +
                            std::to_string(table.levelTimerAmount.size()) + " missions but \"totalEnemies\" only " +
                            std::to_string(table.totalEnemies.size()) + "; every time trial needs its enemies");

  const json& arena = Member<MissionTableError>(document, "arena", source, "arena");
  if (!arena.is_object()) throw MissionTableError(std::string(source) + ": \"arena\" must be an object");
  table.arena.playerStart = Point(arena, "playerStart", source);
  table.arena.firstRingRadius = Positive(arena, "firstRingRadius", kShortestDistance, kLongestDistance, source);
  table.arena.ringStep = Positive(arena, "ringStep", kShortestDistance, kLongestDistance, source);
  table.arena.enemySpacing = Positive(arena, "enemySpacing", kShortestDistance, kLongestDistance, source);
  table.arena.enemyHitPoints = Positive(arena, "enemyHitPoints", 1, kMostHitPoints, source);
  return table;
}

MissionTable MissionTable::Load(const Resources& resources) {
  const scenedata::ResourceText file =
      scenedata::RequireResource<MissionTableError>(resources, kResource, "the mission table");
  return Parse(file.text, file.source);
}

std::vector<Vector3> MissionTable::EnemyPositions(int count) const {
  std::vector<Vector3> positions;
  float radius = arena.firstRingRadius;
  while (static_cast<int>(positions.size()) < count) {
    const int fits = std::max(1, static_cast<int>(2 * std::numbers::pi_v<float> * radius / arena.enemySpacing));
    const int onRing = std::min(fits, count - static_cast<int>(positions.size()));
    for (int i = 0; i < onRing; ++i) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(onRing);
      positions.push_back(arena.playerStart + Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)});
    }
    radius += arena.ringStep;
  }
  return positions;
}

}  // namespace ms
