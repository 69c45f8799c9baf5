#pragma once
// A label that types out four tips in turn, a new one every 3 seconds of game time.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class TextArray final : public Component {
 public:
  static constexpr int kTips = 4;

  float letterPause = 0.1f;  // game seconds after each letter
  std::string message;       // the text being typed
  Ref<Text> textComp;        // the label on this object
  std::vector<std::string> text = std::vector<std::string>(kTips);  // the tips
  int i = 0;                 // the next tip

  void Start() override;

  // Empties the label and types the current tip.
  void t1();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  Sequence RepeatTips();
  void NextTip();
  bool warned_ = false;
};

}  // namespace ms
