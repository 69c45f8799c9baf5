#pragma once
// Keeps one font on a list of labels, every frame.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/ui/Widgets.h"

namespace ms {

class ChangeAllText final : public Component {
 public:
  // The one of the current scene, set on creation.
  static PerEngine<Ref<ChangeAllText>> instance;

  std::vector<Ref<Text>> Texts;
  std::shared_ptr<Font> newFont;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ApplyFont();
};

}  // namespace ms
