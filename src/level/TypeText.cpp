#include "level/TypeText.h"

namespace ms {

Sequence TypeText(Ref<Text> label, std::string message, const float& letterPause, std::function<void()> done) {
  for (const char letter : message) {
    if (!label) co_return;
    label->text += letter;
    co_await NextFrame{};
    // A pause of 0 or less ends at the next frame: each letter then costs two frames.
    co_await WaitForGameSeconds(letterPause);
  }
  if (done) done();
}

}  // namespace ms
