/*
 * Placement happens on every enabling, so showing this object again moves the player back. With no
 * tagged player it only logs a warning.
 */
#include "level/PlayerSpawnPoint.h"

#include "kits/KitTags.h"
#include "platform/core/Engine.h"

namespace ms {

void PlayerSpawnPoint::OnEnable() {
  GameObject* player = engine().FindWithTag(kittags::Player);
  if (!player) {
    engine().log().Warning("PlayerSpawnPoint " + gameObject().name() + " found no object tagged Player to place");
    return;
  }
  player->transform().SetPosition(transform().position());
  player->transform().SetRotation(transform().rotation());
}

}  // namespace ms
