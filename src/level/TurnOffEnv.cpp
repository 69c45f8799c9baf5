/*
 * Deactivates the listed objects once at start, skipping empty references.
 */
#include "level/TurnOffEnv.h"

namespace ms {

void TurnOffEnv::Start() {
  for (const Ref<GameObject>& scenery : env)
    if (GameObject* object = scenery.get()) object->SetActive(false);
}

}  // namespace ms
