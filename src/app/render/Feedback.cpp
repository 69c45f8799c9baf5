/*
 * Takes the first active and enabled Weapon the engine lists as the held one.
 */
#include "app/render/Feedback.h"

#include "kits/Weapon.h"
#include "platform/core/Engine.h"

namespace ms {

const Weapon* WeaponInHand(const Engine& engine) {
  for (const Weapon* weapon : engine.FindObjectsOfType<Weapon>())
    if (weapon->isActiveAndEnabled()) return weapon;
  return nullptr;
}

}  // namespace ms
