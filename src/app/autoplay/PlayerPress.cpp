#include "app/autoplay/PlayerPress.h"

#include "app/ScenarioObjects.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace ms {

bool IsPressable(const Button& button) {
  if (!button.IsClickable()) return false;
  for (const GameObject* o = &button.gameObject(); o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

std::vector<Button*> PressableButtons(const Engine& engine) {
  std::vector<Button*> found;
  for (GameObject* object : engine.objects())
    if (Button* button = object->GetComponent<Button>(); button && IsPressable(*button)) found.push_back(button);
  return found;
}

bool PressByName(const Engine& engine, std::string_view name) {
  for (GameObject* object : MatchScenarioObjects(engine, name))
    if (Button* button = object->GetComponent<Button>(); button && IsPressable(*button)) return button->Press();
  return false;
}

}  // namespace ms
