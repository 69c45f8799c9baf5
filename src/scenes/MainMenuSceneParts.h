#pragma once
// The pieces the main-menu scene is built from, and the helpers they share.

#include <string>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "scenes/GameplaySceneParts.h"

namespace ms {
class MainMenuUI;
class LinkSettings;
}  // namespace ms

namespace ms::scenes::mainmenu {

inline std::string Indexed(const std::string& field, int i) { return field + "[" + std::to_string(i) + "]"; }

inline GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  GameObject& panel = gameplay::UiObject(engine, std::move(name), parent);
  panel.AddComponent<Image>();
  panel.SetActive(shown);
  return panel;
}

// A button no field names: named after its handler, with the argument in parentheses.
template <class T, class... Bound>
Button& HandlerButton(Engine& engine, GameObject* parent, T& target, const std::string& type,
                      const std::string& handler, void (T::*method)(Bound...), Bound... args) {
  std::string name = handler;
  if constexpr (sizeof...(Bound) > 0) name += "(" + ((std::string(args)) + ...) + ")";
  return gameplay::MakeButton(engine, name, parent, type + "." + handler, BindHandler(&target, method, args...));
}

template <class T>
Button& HandlerButton(Engine& engine, GameObject* parent, T& target, const std::string& type,
                      const std::string& handler, void (T::*method)(int), int arg) {
  return gameplay::MakeButton(engine, handler + "(" + std::to_string(arg) + ")", parent, type + "." + handler,
                              BindHandler(&target, method, arg));
}

// --- Parts -----------------------------------------------------------------------------------
// The cross-promotion panel in front of the links panel, its link managers and the share
// button. Built after the menu's own panels so the panel starts after the menu has shown them.
void BuildCrossPromotionAndSharing(Engine& engine, GameObject* root, MainMenuUI& menu, const LinkSettings& links);

}  // namespace ms::scenes::mainmenu
