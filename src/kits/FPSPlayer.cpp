#include "kits/FPSPlayer.h"

#include <vector>

#include "kits/MouseLook.h"
#include "kits/PlayerMotor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ms {

void FPSPlayer::ApplyDamage(float damage) {
  if (hitPoints < 1) return;
  hitPoints -= damage;
  lastHurtTime_ = engine().time().gameTime();
  if (hitPoints >= 1) return;
  if (const auto& hook = hooks(engine()).onDeathHook) hook(*this);
  Die();
}

void FPSPlayer::Die() {
  dead_ = true;
  // A dead player neither walks nor looks about; the rest is up to the death listeners.
  if (auto* motor = gameObject().GetComponentInChildren<PlayerMotor>(true)) motor->SetEnabled(false);
  std::vector<MouseLook*> looks;
  gameObject().GetComponentsInChildren(looks, true);
  for (MouseLook* look : looks) look->SetEnabled(false);
  deathEvent.Invoke();
}

FPSPlayer::Hooks& FPSPlayer::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
