#include "kits/EnemyAttack.h"

#include "kits/FPSPlayer.h"
#include "kits/KitRandom.h"
#include "platform/Engine.h"

namespace ms {

void EnemyAttack::Start() {
  if (onStartHook) onStartHook(*this);
}

bool EnemyAttack::Shoot(FPSPlayer& target) {
  const double now = engine().time().gameTime();
  if (!isActiveAndEnabled() || !shotTimer_.Ready(now)) return false;
  shotTimer_.Fired(now, fireRate);
  target.ApplyDamage(KitRandom::Range(damage, 2 * damage));
  return true;
}

}  // namespace ms
