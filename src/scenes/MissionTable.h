#pragma once
// The gameplay scene's per-mission content, read from the resource "missions" (assets/missions.json):
// the kills that win each mission, the time-trial limits and the arena the enemies stand in.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ms {

class Resources;

// The file is not a mission table; the message names the file and the line or key.
struct MissionTableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ArenaLayout {
  Vector3 playerStart{};
  float firstRingRadius = 30;  // the nearest enemies, beyond their attack range: the player closes in
  float ringStep = 6;          // between two rings of enemies
  float enemySpacing = 4;      // at least this far apart on a ring
  float enemyHitPoints = 100;  // before the toughness bonus of the mission
};

class MissionTable {
 public:
  static constexpr std::string_view kResource = "missions";

  // Entry n - 1 for mission n, in both modes; the scene hosts this many missions.
  std::vector<std::int32_t> totalEnemies;
  // Entry n - 1 for time-trial mission n, in seconds; never longer than totalEnemies.
  std::vector<std::int32_t> levelTimerAmount;
  ArenaLayout arena;

  // Throws MissionTableError naming `source` with the line of a syntax error or the key at fault.
  static MissionTable Parse(std::string_view text, std::string_view source);
  // The table of the resource "missions"; throws MissionTableError when it is missing or malformed.
  static MissionTable Load(const Resources& resources);

  // Where the `count` enemies of a mission stand: rings round the player's start, outward as a
  // ring fills up, the first enemy of each ring straight ahead.
  std::vector<Vector3> EnemyPositions(int count) const;
};

}  // namespace ms
