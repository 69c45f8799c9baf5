#pragma once
// Something the bot does in the main menu before it picks a mission, as a row of taps: a look at
// the settings, a visit to the weapon store or the armory to buy and equip a better gun, a
// rewarded ad watched in the store of offers. A tap that is marked optional is left out when its button does not come
// up; a required one that never comes up ends the errand, backing out of whatever is open.

#include <string>
#include <vector>

#include "economy/WeaponRecords.h"
#include "platform/store/PrefStore.h"

namespace ms {

struct ErrandStep {
  std::string button;     // name or ANCESTOR/NAME
  bool optional = false;
};

using MenuErrand = std::vector<ErrandStep>;

// The buttons that close each menu panel the errands open, tried when an errand is given up.
const std::vector<std::string>& MenuBackButtons();

MenuErrand SettingsErrand();
// Watches the main menu's rewarded ad for free coins.
MenuErrand FreeCoinsErrand();
// Watches one of the store's rewarded ads for gold (`offer` 1 to 3).
MenuErrand StoreAdErrand(int offer);
// In the armory, buys and equips the best rifle and sniper sold for gold that `prefs` does not own
// yet and its gold affords; empty when there is none.
MenuErrand ArmoryErrand(const PrefStore& prefs);
// Buys and equips the most damaging rifle and shotgun that `gold` affords and that beat the ones
// equipped; empty when there is nothing worth buying.
MenuErrand ShoppingErrand(const WeaponAbstract& catalogue, int gold);

}  // namespace ms
