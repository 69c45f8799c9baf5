#pragma once
// The main menu's first-run guide: the tutorial overlays stay up until the player has started a
// mission. On its first frame it also starts the weapon store, so Weapons.xml exists before the
// first mission, and lets game time run.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class WeaponData;

class MainUIController final : public Component {
 public:
  Ref<GameObject> TutorialScene1;
  Ref<GameObject> TutorialScene2;
  Ref<GameObject> ShopTutorial;
  Ref<GameObject> ModeSelectionTutorial;
  Ref<WeaponData> weaponStoreInit;

  void Start() override;
};

}  // namespace ms
