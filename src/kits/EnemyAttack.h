#pragma once
// An enemy soldier's gun: shots at the player at its rate of fire, each hit dealing a random
// amount between the base damage and twice the base (the kit's seeded random stream).
//
// Hook for the game:
//   onStartHook(attack) — runs on the component's first frame; the game sets `damage`, the base
//   damage per shot, there (and may keep what it read in `levelNumber`).

#include <functional>
#include <limits>

#include "kits/ShotTimer.h"
#include "platform/core/Component.h"

namespace ms {

class FPSPlayer;

class EnemyAttack final : public Component {
 public:
  float damage = 1;        // base damage per shot that hits
  float fireRate = 0.5f;   // game seconds between two shots
  int levelNumber = 0;     // kept for the game by onStartHook

  // The game's hook above, one per engine (a new engine starts without it).
  struct Hooks {
    std::function<void(EnemyAttack&)> onStartHook;
  };
  static Hooks& hooks(Engine& engine);

  void Start() override;

  // Shoots at the player if the rate allows; true when a shot was fired (and hit).
  bool Shoot(FPSPlayer& target);
  // Shoot would fire now: the gun is enabled on an active object and the rate allows a shot.
  bool CanShoot() const;
  // The game time of the last shot, for the muzzle flash; -inf before any.
  double lastShotTime() const { return lastShotTime_; }

 private:
  ShotTimer shotTimer_;
  double lastShotTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace ms
