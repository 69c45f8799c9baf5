#include "level/Level1CutScene.h"

#include "mission/GameplayControl.h"
#include "platform/Engine.h"

namespace ms {

void Level1CutScene::CutSceneEnd() {
  engine().log().Info("CutSceneEnd Called");
  if (GameplayControl* control = GameplayControl::instance.get()) control->OnStartClick();
  gameObject().SetActive(false);
}

const HandlerTable& Level1CutScene::handlers() const {
  static const HandlerTable table = {MakeHandler("CutSceneEnd", &Level1CutScene::CutSceneEnd)};
  return table;
}

}  // namespace ms
