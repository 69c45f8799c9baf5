/*
 * The button is looked up only after the wait, and skipped if gone.
 */
#include "level/LaterDelay.h"

namespace ms {

void LaterDelay::Start() { StartSequence(Reveal()); }

Sequence LaterDelay::Reveal() {
  co_await WaitForRealSeconds(kDelay);
  if (GameObject* button = laterButton.get()) button->SetActive(true);
}

}  // namespace ms
