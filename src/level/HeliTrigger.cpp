/*
 * Reacts only to the player's collider. The trigger object destroys itself even when no helicopter
 * is set, so the lift cannot start twice.
 */
#include "level/HeliTrigger.h"

#include "kits/KitTags.h"
#include "kits/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {

void HeliTrigger::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kittags::Player)) return;
  if (GameObject* heli = Helimodel.get()) {
    Transform& t = heli->transform();
    Tween::LocalMoveY(t, t.localPosition.y + kLift, kLiftSeconds).SetEase(Ease::OutBack);
  }
  engine().Destroy(&gameObject());
}

}  // namespace ms
