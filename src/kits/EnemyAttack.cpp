/*
 * Shoots at the player whenever the shot timer is ready, with damage drawn between `damage` and
 * twice that. The start hook is kept per engine and runs only when set.
 */
#include "kits/EnemyAttack.h"

#include "kits/FPSPlayer.h"
#include "kits/KitRandom.h"
#include "platform/core/Engine.h"

namespace ms {

void EnemyAttack::Start() {
  if (const auto& hook = hooks(engine()).onStartHook) hook(*this);
}

bool EnemyAttack::CanShoot() const { return isActiveAndEnabled() && shotTimer_.Ready(engine().time().gameTime()); }

bool EnemyAttack::Shoot(FPSPlayer& target) {
  // Asked again here, so callers need not check first.
  if (!CanShoot()) return false;
  const double now = engine().time().gameTime();
  shotTimer_.Fired(now, fireRate);
  lastShotTime_ = now;
  target.ApplyDamage(KitRandom::Range(engine(), damage, 2 * damage));
  return true;
}

EnemyAttack::Hooks& EnemyAttack::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
