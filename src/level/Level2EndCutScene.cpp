/*
 * Start hides the gameplay canvas, aims the rig's look-at component at the helicopter and switches
 * mouse look off. Update then keeps the turning speed current, and LevelClear passes the win to
 * the mission controller. Controller and rig are looked up at each use, and a step whose object is
 * absent is skipped.
 */
#include "level/Level2EndCutScene.h"

#include "kits/CameraController.h"
#include "kits/MouseLook.h"
#include "level/LookAt.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr float kWinScreenWait = 1;  // real seconds between the end of the cutscene and the win screen
}

// Null when there is no rig or when its look-at component is of another type.
LookAt* Level2EndCutScene::RigLookAt() {
  CameraController* rig = CameraController::instance.get();
  return rig ? dynamic_cast<LookAt*>(rig->lookAt.get()) : nullptr;
}

void Level2EndCutScene::Start() {
  if (GameplayControl* control = GameplayControl::instance.get())
    if (Canvas* canvas = control->GameplayCanvas.get()) canvas->SetEnabled(false);
  if (LookAt* look = RigLookAt()) {
    look->Target = Helicopter;
    look->SetEnabled(true);
    look->smoothSpeed = smoothSpeed;
  }
  if (CameraController* rig = CameraController::instance.get())
    if (MouseLook* mouse = rig->mouseLook.get()) mouse->SetEnabled(false);
}

void Level2EndCutScene::Update() {
  // Copied every frame so that changes to this component's field during the cutscene reach the
  // camera.
  if (LookAt* look = RigLookAt()) look->smoothSpeed = smoothSpeed;
}

void Level2EndCutScene::LevelClear() {
  if (GameplayControl* control = GameplayControl::instance.get()) control->LevelClear(kWinScreenWait);
}

const HandlerTable& Level2EndCutScene::handlers() const {
  static const HandlerTable table = {MS_HANDLER(Level2EndCutScene, LevelClear)};
  return table;
}

const FieldTable& Level2EndCutScene::fields() const {
  static const FieldTable table = {
      MS_FIELD(Level2EndCutScene, smoothSpeed),
  };
  return table;
}

}  // namespace ms
