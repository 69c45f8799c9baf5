/*
 * Start launches an endless loop that calls t1 on game time, and t1 starts a separate TypeText
 * sequence for the current tip. The loop itself does not touch i: the index moves on in NextTip,
 * which TypeText calls after the last letter.
 */
#include "level/TextArray.h"

#include "level/TypeText.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr double kFirstTip = 0.1;    // game seconds before the first tip
constexpr double kTipInterval = 3;   // game seconds between tips
}  // namespace

void TextArray::Start() {
  text = {"Upgrade your Weapons", "Buy new weapons", "Spin every 12 hour", "Get Daily Bonus"};
  StartSequence(RepeatTips());
  // A negative pause costs two frames a letter, so the 20 characters of "Upgrade your Weapons"
  // take 40 frames.
  letterPause = -1;
}

void TextArray::t1() {
  textComp = gameObject().GetComponent<Text>();
  if (!textComp) return;
  textComp->text.clear();
  if (i >= 0 && i < kTips) {
    if (static_cast<std::size_t>(i) < text.size()) {
      message = text[static_cast<std::size_t>(i)];
    } else if (!warned_) {
      // The scene cut the tip list short: keep typing the previous message.
      warned_ = true;
      engine().log().Warning("TextArray on " + gameObject().name() + " has no tip " + std::to_string(i) + " of " +
                             std::to_string(text.size()));
    }
  }
  // letterPause goes by reference and the callback holds this, so the component must stay alive
  // while the sequence runs.
  StartSequence(TypeText(textComp, message, letterPause, [this] { NextTip(); }));
}

// Runs 0, 1, 2, 3 and back to 0.
void TextArray::NextTip() { i = i + 1 == kTips ? 0 : i + 1; }

Sequence TextArray::RepeatTips() {
  co_await WaitForGameSeconds(kFirstTip);
  for (;;) {
    t1();
    co_await WaitForGameSeconds(kTipInterval);
  }
}

const HandlerTable& TextArray::handlers() const {
  static const HandlerTable table = {MS_HANDLER(TextArray, t1)};
  return table;
}

const FieldTable& TextArray::fields() const {
  static const FieldTable table = {
      MS_FIELD(TextArray, letterPause),
      MS_FIELD(TextArray, message),
      MS_FIELD(TextArray, i),
  };
  return table;
}

}  // namespace ms
