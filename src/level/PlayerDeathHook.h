#pragma once
// Tells the mission controller of the player's death through "PlayerKill", before the kit's own
// death handling starts.

namespace ms {

class Engine;
class FPSPlayer;

class PlayerDeathHook {
 public:
  static void Install(Engine& engine);
  static void OnPlayerDeath(FPSPlayer& player);
};

}  // namespace ms
