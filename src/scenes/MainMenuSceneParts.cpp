/*
 * Both functions forward to MakePanel; BlockingPanel adds a final true, which Panel leaves at its
 * default, so taps stop at the panel.
 */
#include "scenes/MainMenuSceneParts.h"

#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return MakePanel(engine, std::move(name), parent, shown);
}

GameObject& BlockingPanel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return MakePanel(engine, std::move(name), parent, shown, true);
}

}  // namespace ms::scenes::menu
