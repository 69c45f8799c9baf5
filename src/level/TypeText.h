#pragma once
// The typewriter shared by the typed labels: appends a message to a label letter by letter,
// each letter followed by one frame and a pause of game time.

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Widgets.h"

namespace ms {

// Types `message` into `label`, reading the pause after each letter as it goes; `done` runs
// after the last letter. A label destroyed on the way ends the typing.
Sequence TypeText(Ref<Text> label, std::string message, const float& letterPause, std::function<void()> done);

}  // namespace ms
