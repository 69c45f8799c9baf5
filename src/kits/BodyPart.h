#pragma once
// A limb or the head of an enemy: a hit on it is forwarded to the enemy's damage component,
// scaled by the part's multiplier, so it counts exactly like a hit on the body.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ms {

class EnemyDamage;

class BodyPart final : public Component {
 public:
  Ref<EnemyDamage> enemy;       // the enemy this part belongs to, set in the scene
  float damageMultiplier = 1;   // e.g. more for the head

  void ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition, Transform* attacker, bool isPlayer,
                   bool isExplosion, float force = 0);
};

}  // namespace ms
