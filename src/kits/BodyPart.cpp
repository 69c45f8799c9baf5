/*
 * Passes a hit on to the owning enemy, naming this part as the body hit; when no enemy is set, the
 * hit is dropped.
 */
#include "kits/BodyPart.h"

#include "kits/EnemyDamage.h"

namespace ms {

void BodyPart::ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition, Transform* attacker,
                           bool isPlayer, bool isExplosion, float force) {
  if (EnemyDamage* owner = enemy.get())
    owner->ApplyDamage(damage * damageMultiplier, direction, attackerPosition, attacker, isPlayer, isExplosion, this,
                       force);
}

}  // namespace ms
