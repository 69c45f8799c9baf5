#pragma once
// The main menu's screens as the stores reach them. The weapon store and the rewarded-ad store sit
// below the menus, so they never name them: the menus fill these hooks on Awake (the main menu its
// panels and gold, the level list its unlocking) and the stores call through them. A hook nobody
// filled, or whose screen is gone, does nothing, so a store without a menu leaves the menu alone.
// Like the shooter kit's hooks they live in the engine's slots, so a new engine starts with none.

#include <functional>
#include <utility>

namespace ms {

class Component;
class Engine;

struct MenuHooks {
  // Shows the panel that says the gold is short.
  std::function<void()> showNotEnoughCoins;
  // The weapon store's back button, after the store hid its own buy panel: the menu shows its main
  // panels unless the mode choice is up, and runs its ad break as a sequence of `host`.
  std::function<void(Component& host)> leaveWeaponStore;
  // Shows or hides the menu's "Loading Ad" cover.
  std::function<void(bool shown)> showLoadingAdPanel;
  // Adds gold through the menu, which refreshes its gold labels.
  std::function<void(int amount)> giveCoins;
  // Marks every level of the list cleared and refreshes its locks.
  std::function<void()> unlockAllLevels;
  // Shows the chapter that holds the next level of each mode again.
  std::function<void()> showCurrentChapter;

  // The engine's set of hooks; a new engine starts with none filled.
  static MenuHooks& Of(Engine& engine);

  // Calls `hook` if it is filled.
  template <class... Args, class... Given>
  static void Run(const std::function<void(Args...)>& hook, Given&&... given) {
    if (hook) hook(std::forward<Given>(given)...);
  }
};

}  // namespace ms
