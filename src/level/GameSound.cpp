/*
 * Reads the sound setting once, at start; a setting that was never stored counts as 0, which is
 * off.
 */
#include "level/GameSound.h"

#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

void GameSound::Start() {
  if (engine().prefs().GetInt(prefkeys::Sound, 0) != 0) return;
  if (GameObject* m = music.get()) m->SetActive(false);
}

}  // namespace ms
