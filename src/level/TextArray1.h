#pragma once
// A label that types out the text the scene gave it, once, shortly after the first frame.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class TextArray1 final : public Component {
 public:
  float letterPause = 0.1f;  // game seconds after each letter
  std::string message;       // the text being typed
  Ref<Text> textComp;        // the label on this object

  void Start() override;

  // Takes the label's text as the message, empties the label and types it out again.
  void t1();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  Sequence TypeOnce();
};

}  // namespace ms
