/*
 * Reads one stored flag to switch four overlays together, then starts the weapon store if one is
 * wired.
 */
#include "menus/MainUIController.h"

#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

void MainUIController::Start() {
  // The mission controller writes -1 when a mission starts.
  const bool tutorial = engine().prefs().GetInt(prefkeys::Tutorial, 0) != -1;
  // A missing key reads 0, so a new player sees the overlays.
  for (const Ref<GameObject>* overlay : {&TutorialScene1, &TutorialScene2, &ShopTutorial, &ModeSelectionTutorial})
    scene_refs::Show(*overlay, tutorial);
  if (WeaponData* store = weaponStoreInit.get()) store->StartStore();
  engine().time().SetTimeScale(1);
}

}  // namespace ms
