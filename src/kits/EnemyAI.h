#pragma once
// An enemy soldier's mind: it turns to face the player and, while the player is in range and in
// sight (a ray from its eyes to the player's chest meets the player before anything else), has
// its attack component shoot. A dead player ends the fight; a dead enemy's death handling stops it.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ms {

class FPSPlayer;

class EnemyAI final : public Component {
 public:
  Ref<FPSPlayer> target;                 // the player; looked up by its tag when unset
  float attackRange = 40;
  float turnSpeed = 360;                 // degrees per second
  float eyeHeight = 1.6f;                // above the enemy's position
  float targetHeight = 1.2f;             // above the player's position, where the ray aims
  std::uint32_t sightMask = 0xFFFFFFFFu; // layers that block or reveal the player

  void Start() override;
  void Update() override;

  bool InRange() const;
  bool InSight() const;

 private:
  void TurnTowardTarget(float deltaTime);
};

}  // namespace ms
