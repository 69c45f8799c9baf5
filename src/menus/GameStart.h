#pragma once
// The boot scene's controller: erases the store once per version code, grants the starting gold
// once, and loads the main menu after a short real-time wait.

#include "platform/core/Component.h"

namespace ms {

class GameStart final : public Component {
 public:
  float waitTime = 2;  // real seconds before the main menu loads; set by the scene

  void Start() override;

  void OnCollectOneTime();
  Sequence LoadMainMenu();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
