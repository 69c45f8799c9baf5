/*
 * Enabling the object starts a timed sequence that finishes in CallOtherFunctions, which is also
 * exposed as a handler. Without a clip the wait is 0 seconds.
 */
#include "level/Dialogue.h"

#include "platform/core/Engine.h"

namespace ms {

void Dialogue::OnEnable() { StartSequence(EndAfterLine(audioClip ? audioClip->length : 0)); }

void Dialogue::CallOtherFunctions() {
  OnDialogueEndFunction.Invoke();
  // Comes after the actions, which are stored in this component and go away with it.
  engine().Destroy(&gameObject());
}

Sequence Dialogue::EndAfterLine(float seconds) {
  co_await WaitForGameSeconds(seconds);
  CallOtherFunctions();
}

const HandlerTable& Dialogue::handlers() const {
  static const HandlerTable table = {MS_HANDLER(Dialogue, CallOtherFunctions)};
  return table;
}

}  // namespace ms
