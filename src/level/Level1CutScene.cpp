#include "level/Level1CutScene.h"

#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

void Level1CutScene::CutSceneEnd() {
  engine().log().Info("CutSceneEnd Called");
  GameplayControl* control = GameplayControl::instance.get();
  // Handing over re-arms the mission and starts the clock and the fade again: once per intro.
  // Once the mission is won or lost it would win it a second time (paying twice) or bring the
  // controls back over the lose screen.
  if (control && !handedOver_ && !control->isCleared && control->failOnce) control->OnStartClick();
  handedOver_ = true;
  gameObject().SetActive(false);
}

const HandlerTable& Level1CutScene::handlers() const {
  static const HandlerTable table = {MS_HANDLER(Level1CutScene, CutSceneEnd)};
  return table;
}

}  // namespace ms
