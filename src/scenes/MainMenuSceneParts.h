#pragma once
// The pieces the main-menu scene is built from: panels, buttons named after their handlers, and
// the parts that live in files of their own (the weapon store, the armory, the gold labels, the
// links and sharing).

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/SceneWidgets.h"

namespace ms {
class LevelController;
class LinkSettings;
class MainMenuUI;
class UpdateGold;
}  // namespace ms

namespace ms::scenes::menu {

// "FIELD[i]", the name of element i of an array field.
inline std::string Indexed(const std::string& field, int i) { return field + "[" + std::to_string(i) + "]"; }

// Where a menu screen's way back stands, top left, and its size.
inline constexpr Vector2 kBackCorner{0.09f, 0.92f};
inline constexpr Vector2 kBackButton{180, 56};

// The player's gold on a menu screen, right of its back button, after its caption.
void GoldPurse(Engine& engine, Text& gold, Vector2 at = {0.26f, 0.92f});

// A panel with an image, shown or hidden.
GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown);

// A popup or cover: nothing behind it can be tapped while it shows.
GameObject& BlockingPanel(Engine& engine, std::string name, GameObject* parent, bool shown);

// A button no field names: named after its handler, with the argument in parentheses.
template <class T, class... Bound>
Button& HandlerButton(Engine& engine, GameObject* parent, T& target, const std::string& type,
                      const std::string& handler, void (T::*method)(Bound...), Bound... args) {
  std::string name = handler;
  if constexpr (sizeof...(Bound) > 0) name += "(" + ((std::string(args)) + ...) + ")";
  return MakeButton(engine, name, parent, type + "." + handler, BindHandler(&target, method, args...));
}

template <class T>
Button& HandlerButton(Engine& engine, GameObject* parent, T& target, const std::string& type,
                      const std::string& handler, void (T::*method)(int), int arg) {
  return MakeButton(engine, handler + "(" + std::to_string(arg) + ")", parent, type + "." + handler,
                              BindHandler(&target, method, arg));
}

// The weapon store on the menu's shop panel, the first-run guide, and the gold labels of the
// panels; after the menu's own panels and camera exist.
UpdateGold& BuildWeaponStore(Engine& engine, MainMenuUI& menu);
// The level panel with the classic and time-trial lists.
void BuildLevelPanel(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list);
// The armory panel, opened from the main screen's `strip`.
void BuildArmory(Engine& engine, MainMenuUI& menu, GameObject& strip);

// The rewarded-ad store on the menu's store panel with its popup, the energy strip and the
// cooldown timers; after the weapon store, whose bulk unlocks it grants.
void BuildRewardedStore(Engine& engine, MainMenuUI& menu, UpdateGold& labels);

// The cross-promotion `panel` in front of the links panel, its link managers and the share button.
// Built after the menu's own panels so the panel's manager starts after the menu has shown them.
void BuildCrossPromotionAndSharing(Engine& engine, GameObject& panel, MainMenuUI& menu, const LinkSettings& links);

}  // namespace ms::scenes::menu
