/*
 * Polls the mission controller until the mission is cleared, then disables itself so that the win
 * is handled once.
 */
#include "level/EndingCutsceneStarter.h"

#include "level/CutsceneTimeline.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

void EndingCutsceneStarter::Update() {
  GameplayControl* control = GameplayControl::instance.get();
  if (!control || !control->isCleared) return;
  SetEnabled(false);
  if (!control->failOnce) return;  // the player's fall came first
  GameObject* scene = cutscene.get();
  if (!scene) return;
  const CutsceneTimeline* timeline = scene->GetComponent<CutsceneTimeline>();
  // A cutscene without a timeline component is still shown, but asks for a hold of 0 seconds.
  control->HoldWinScreen(timeline ? timeline->duration : 0);
  scene->SetActive(true);
}

}  // namespace ms
