/*
 * Thin wrappers over the shared scene widgets; the two panel builders differ only in the final
 * true that BlockingPanel hands to MakePanel.
 */
#include "scenes/MainMenuSceneParts.h"

#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return MakePanel(engine, std::move(name), parent, shown);
}

void GoldPurse(Engine& engine, Text& gold, Vector2 at) {
  // Callers choose only the position; the label's size stays 110 by 40.
  PlaceAt(gold.gameObject(), at, {110, 40});
  CaptionLeftOf(engine, gold, "Gold");
}

GameObject& BlockingPanel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return MakePanel(engine, std::move(name), parent, shown, true);
}

}  // namespace ms::scenes::menu
