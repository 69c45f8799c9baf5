#pragma once
// The loading scene's controller: one ad break under a "Loading Ad" cover with the banners hidden,
// the banners back, a short wait in game time, then the gameplay scene. The mission to play is not
// handed over here: the gameplay scene reads the mode and level keys itself.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class LoadingManager final : public Component {
 public:
  // --- Set by the scene ---------------------------------------------------------------------
  float waitTime = 0;  // game seconds after the ad break before the gameplay scene loads
  Ref<GameObject> LoadingAd_Panel;
  Ref<Text> LoadingAd_PanelText;

  // Game time runs at full speed, then the ad break starts.
  void Start() override;

  // Cover, interstitial, banners back, wait, gameplay scene; reports the hand-over.
  Sequence ShowLoadingAd_Admob_With_Large_Banner_OpenLevel();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
