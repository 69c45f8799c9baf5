#pragma once
// The share button: hands a text to the system's share mechanism, which lets the player pick
// where it goes.

#include <string>

#include "platform/core/Component.h"

namespace ms {

class ShareNetwork final : public Component {
 public:
  std::string link;  // set by the scene: the text to share

  // Shares `link`, even an empty one.
  void shareText();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
