#pragma once
// Runs the scene's actions once its voice line has played (by the clip's length in game time),
// then removes itself.

#include <memory>

#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

namespace ms {

class Dialogue final : public Component {
 public:
  WidgetEvent<> OnDialogueEndFunction;
  std::shared_ptr<AudioClip> audioClip;  // only its length is used

  void OnEnable() override;

  void CallOtherFunctions();

  const HandlerTable& handlers() const override;

 private:
  Sequence EndAfterLine(float seconds);
};

}  // namespace ms
