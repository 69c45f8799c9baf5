#pragma once
// The cross-promotion panel that stands in front of a menu panel on the first start of its scene
// in a run (every start with `isShowOnce` off), with buttons to the tagged store pages of the
// maker's other games and one to close it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class UTMManager final : public Component {
 public:
  // --- Set by the scene ---------------------------------------------------------------------
  bool isShowOnce = true;
  Ref<GameObject> CrossPromotionPanel;  // may be absent
  Ref<GameObject> MainPanel;            // the panel it stands in front of; may be absent
  std::string storeDetailsPrefix;       // the build's setting, followed by an application id

  // The panel has been offered in this run.
  static PerEngine<bool> hasShown;

  void Start() override;

  // Opens the tagged store page of that application id, then closes the panel.
  void UTM(std::string CossPromoPackageName);
  void CloseUTMCrossPromotion();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
