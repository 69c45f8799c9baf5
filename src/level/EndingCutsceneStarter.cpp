#include "level/EndingCutsceneStarter.h"

#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

void EndingCutsceneStarter::OnEnable() {
  if (GameplayControl* control = GameplayControl::instance.get()) control->isEndingcutscene = true;
}

void EndingCutsceneStarter::Update() {
  const GameplayControl* control = GameplayControl::instance.get();
  if (!control) return;
  // The controller has seen the win (armed, win taken) and no death came first.
  const bool won = control->allowUpdate && !control->winOnce && !control->isCleared;
  if (!won || !control->failOnce) return;
  if (GameObject* scene = cutscene.get()) scene->SetActive(true);
  SetEnabled(false);
}

}  // namespace ms
