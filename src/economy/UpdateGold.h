#pragma once
// The gold labels of the menu's panels (main, in-app offer, level list, weapon store, mode choice),
// kept in step with the stored gold: on the first frame and whenever the gold changes.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Widgets.h"

namespace ms {

class UpdateGold final : public Component {
 public:
  Ref<Text> mainGold;
  Ref<Text> iapGold;
  Ref<Text> levelGold;
  Ref<Text> weaponGold;
  Ref<Text> modeGold;
  int gold = 0;  // the value last shown

  void Start() override;

  // Reads the stored gold and writes it into the five labels.
  void UpdatingGold();

  const HandlerTable& handlers() const override;

 private:
  PrefStore::Watch goldWatch_;
};

}  // namespace ms
