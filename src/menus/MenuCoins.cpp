/*
 * Adds gold to the stored progress and writes the total to the menu's coin labels. The total is
 * read back from the preference store each time, so the labels show what is stored, not a copy
 * kept here.
 */
#include "menus/MenuCoins.h"

#include <string>
#include "ads/AdCalls.h"
#include "ads/RewardOption.h"
#include "economy/EconomyTable.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::Show;
}  // namespace

void MenuCoins::GiveCoins(int amount) {
  // Gifts only: a negative amount would take the gold below what was earned, even below zero.
  if (amount < 0) {
    c_.engine().log().Warning("MainMenuUI.GiveCoins: " + std::to_string(amount) +
                              " is not a gift; the gold is unchanged");
    return;
  }
  Progress(c_.engine().prefs()).AddGold(amount);
  RefreshCoinsText();
}

void MenuCoins::_Get2000Coins() {
  // The amount comes from the economy table, so the 2000 in the name does not fix it.
  Progress(c_.engine().prefs()).AddGold(EconomyTable::Of(c_.engine()).freeCoins);
  Show(c_.collectionPanel, true);
  RefreshCoinsText();
}

void MenuCoins::RefreshCoinsText() {
  const std::string gold = std::to_string(Progress(c_.engine().prefs()).Gold());
  for (const auto& label : c_.coinsTexts)
    if (Text* text = label.get()) text->text = gold;
}

void MenuCoins::Get2000Coins() {
  // This only asks for the ad and reports the tap; the gold is added by _Get2000Coins.
  AdCalls::ViewRewarded(kRewardFreeCoins);
  AnalyticsReport::Send(c_.engine(), "OnGet2000CoinsV");
}

}  // namespace ms
