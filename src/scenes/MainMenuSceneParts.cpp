#include "scenes/MainMenuSceneParts.h"

namespace ms::scenes::menu {

GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  GameObject& panel = gameplay::UiObject(engine, std::move(name), parent);
  panel.AddComponent<Image>();
  panel.SetActive(shown);
  return panel;
}

}  // namespace ms::scenes::menu
