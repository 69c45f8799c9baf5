/*
 * Lists and presses buttons through one test, CheckPlayerTap, so a press by name accepts just the
 * buttons that the listing would offer.
 */
#include "app/autoplay/PlayerPress.h"

#include "app/scenario/Objects.h"
#include "platform/core/Engine.h"
#include "platform/ui/PressRule.h"
#include "platform/ui/Widgets.h"

namespace ms {

bool IsPressable(const Engine& engine, const Button& button) {
  return CheckPlayerTap(engine, button.gameObject()).reaches;
}

std::vector<Button*> PressableButtons(const Engine& engine) {
  std::vector<Button*> found;
  for (GameObject* object : engine.objects())
    if (Button* button = object->GetComponent<Button>(); button && IsPressable(engine, *button)) found.push_back(button);
  return found;
}

bool PressByName(const Engine& engine, std::string_view name) {
  // Several objects may match the name: those without a button or out of reach are passed over,
  // and the first pressable one ends the search.
  for (GameObject* object : scenario::MatchObjects(engine, name))
    if (Button* button = object->GetComponent<Button>(); button && IsPressable(engine, *button)) {
      button->onClick.Invoke();
      return true;
    }
  return false;
}

}  // namespace ms
