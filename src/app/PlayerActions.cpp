/*
 * Delivers a player's pause or reload to the first live component that can take it, in the
 * engine's listing order.
 */
#include "app/PlayerActions.h"

#include "kits/Weapon.h"
#include "platform/core/Engine.h"

namespace ms {

bool CallPause(Engine& engine) {
  for (GameObject* object : engine.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (!component->isActiveAndEnabled()) continue;
      for (const Handler& handler : component->handlers())
        if (handler.name == "OnPause" && handler.parameterTypes.empty()) {
          handler.invoke(*component, {});
          // One press pauses once: the search ends at the first handler, even if other components
          // offer one too.
          return true;
        }
    }
  }
  return false;
}

void ReloadWeaponInHand(Engine& engine) {
  for (Weapon* weapon : engine.FindObjectsOfType<Weapon>())
    if (weapon->isActiveAndEnabled()) {
      weapon->Reload();
      return;
    }
}

}  // namespace ms
