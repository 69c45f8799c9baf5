/*
 * Writes the stored gold into the labels once at Start, then runs the same refresh from a watch on
 * the store; the handler table offers it by name too. Labels that are not set are skipped.
 */
#include "economy/UpdateGold.h"

#include <string>

#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "platform/core/Engine.h"

namespace ms {

void UpdateGold::Start() {
  UpdatingGold();
  goldWatch_ = Progress(engine().prefs()).WatchGold([this] { UpdatingGold(); });
}

void UpdateGold::UpdatingGold() {
  gold = Progress(engine().prefs()).Gold();
  const std::string text = std::to_string(gold);
  for (const Ref<Text>* label : {&mainGold, &iapGold, &levelGold, &weaponGold, &modeGold})
    if (Text* t = label->get()) t->text = text;
}

const HandlerTable& UpdateGold::handlers() const {
  static const HandlerTable table = {MS_HANDLER(UpdateGold, UpdatingGold)};
  return table;
}

}  // namespace ms
