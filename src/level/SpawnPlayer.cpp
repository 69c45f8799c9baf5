/*
 * Activates the referenced player once at start; an empty reference is skipped.
 */
#include "level/SpawnPlayer.h"

namespace ms {

void SpawnPlayer::Start() {
  if (GameObject* p = player.get()) p->SetActive(true);
}

}  // namespace ms
