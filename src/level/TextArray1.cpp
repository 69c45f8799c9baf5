/*
 * Waits briefly, then lets t1 move the label's own text into message and retype it through
 * TypeText, with no callback at the end.
 */
#include "level/TextArray1.h"

#include "level/TypeText.h"
#include "platform/core/GameObject.h"

namespace ms {

namespace {
constexpr double kStartDelay = 0.1;  // game seconds
}

void TextArray1::Start() {
  StartSequence(TypeOnce());
  // Overrides any value set earlier; at -1 each letter takes two frames.
  letterPause = -1;
}

void TextArray1::t1() {
  textComp = gameObject().GetComponent<Text>();
  if (!textComp) return;
  // The text must be saved before the label is cleared, or there would be nothing left to type.
  message = textComp->text;
  textComp->text.clear();
  StartSequence(TypeText(textComp, message, letterPause, nullptr));
}

Sequence TextArray1::TypeOnce() {
  co_await WaitForGameSeconds(kStartDelay);
  t1();
}

const HandlerTable& TextArray1::handlers() const {
  static const HandlerTable table = {MS_HANDLER(TextArray1, t1)};
  return table;
}

const FieldTable& TextArray1::fields() const {
  static const FieldTable table = {
      MS_FIELD(TextArray1, letterPause),
      MS_FIELD(TextArray1, message),
  };
  return table;
}

}  // namespace ms
