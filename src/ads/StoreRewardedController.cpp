/*
 * Trades watched ads for gold and unlocks, with one stored counter per offer and the required
 * numbers taken from EconomyTable. An offer button puts its option into the router and asks for an
 * ad; when the reward is earned, the router calls the underscore method registered for that option
 * in Awake, which ends in CountGold or CountUnlock. A gold counter returns to 0 when it pays, so
 * the offer repeats. An unlock counter stays at its goal or above, and SetButtons reads that as
 * claimed.
 */
#include "ads/StoreRewardedController.h"

#include <cstdint>
#include <limits>

#include "ads/AdCalls.h"
#include "ads/OrvexRewarded.h"
#include "ads/RewarderAds.h"
#include "economy/EconomyTable.h"
#include "economy/MenuHooks.h"
#include "economy/WeaponData.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<StoreRewardedController>> StoreRewardedController::instance;

namespace {
using scene_refs::Show;
constexpr const char* kCountingLabel = "OK";
// Only a label: the reward has already been granted when the popup with this text opens.
constexpr const char* kClaimLabel = "CLAIM";
constexpr const char* kNotSavedMessage = "Weapons Could Not Be Saved, Watch Again To Unlock Them";

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

// A counter of an edited store may hold any value; one more never wraps around.
std::int32_t OneMore(std::int32_t counter) {
  return counter == std::numeric_limits<std::int32_t>::max() ? counter : counter + 1;
}

// The ads still needed after this one, without overflow for any stored counter.
std::string AdsLeft(int needed, std::int32_t counter) {
  // Takes the counter as it was before this ad. With 5 needed and 2 stored, this ad is the third,
  // and 5 - 1 - 2 = 2 are left.
  return std::to_string(static_cast<std::int64_t>(needed) - 1 - counter);
}

// Missions are numbered from 1, and only those of the Classic mode are marked.
void MarkLevelsCleared(PrefStore& prefs) {
  Progress progress(prefs);
  for (int n = 1; n <= StoreRewardedController::kLevelsWritten; ++n) progress.MarkCleared(MissionMode::Classic, n);
}

// The offer buttons: hidden means the button object is off and its second button cannot be tapped.
void ShowOffer(const Ref<Button>& button, const Ref<Button>& second, bool shown) {
  scene_refs::ShowObjectOf(button, shown);
  if (Button* b = second.get()) b->interactable = shown;
}
}  // namespace

// Refers to its key instead of owning it, so an offer is meant to live only for the call it is
// built for. The same holds for UnlockOffer.
struct StoreRewardedController::GoldOffer {
  const std::string& counterKey;
  EconomyTable::GoldOffer numbers;
};

struct StoreRewardedController::UnlockOffer {
  const std::string& counterKey;
  int needed;
  const char* goal;     // "Unlock All Levels"
  const char* claimed;  // "ALL LEVELS UNLOCKED"
  // Run only by the ad that reaches the goal; its result decides whether that ad counts.
  bool (StoreRewardedController::*grant)();  // false when the reward did not land
};

// Covers the gold and unlock options, 3 to 8. Registering on every Awake replaces the grants of an
// earlier controller, whose references would no longer lead to a live owner.
void StoreRewardedController::Awake() {
  instance = this;
  RewarderAds::RegisterGrant(kRewardGold1, this, &StoreRewardedController::_Gold1);
  RewarderAds::RegisterGrant(kRewardGold2, this, &StoreRewardedController::_Gold2);
  RewarderAds::RegisterGrant(kRewardGold3, this, &StoreRewardedController::_Gold3);
  RewarderAds::RegisterGrant(kRewardUnlockAllLevels, this, &StoreRewardedController::_UnlockAllLevels);
  RewarderAds::RegisterGrant(kRewardUnlockAllGuns, this, &StoreRewardedController::_UnlockAllGuns);
  RewarderAds::RegisterGrant(kRewardUnlockAllGame, this, &StoreRewardedController::_UnlockAllGame);
}

void StoreRewardedController::Start() {
  SetTextTimesWatched();
  SetButtons();
}

// --- Offer buttons ---------------------------------------------------------------------------------

void StoreRewardedController::Gold1() { RequestOffer(kRewardGold1); }
void StoreRewardedController::Gold2() { RequestOffer(kRewardGold2); }
void StoreRewardedController::Gold3() { RequestOffer(kRewardGold3); }
void StoreRewardedController::UnlockAllLevels() { RequestOffer(kRewardUnlockAllLevels); }
void StoreRewardedController::UnlockAllGuns() { RequestOffer(kRewardUnlockAllGuns); }
void StoreRewardedController::UnlockAllGame() { RequestOffer(kRewardUnlockAllGame); }

// The option has to be in place before the ad starts, because AdFinished reads it when the reward
// arrives.
void StoreRewardedController::RequestOffer(RewardOption option) {
  if (RewarderAds* router = RewarderAds::instance.get()) router->option = option;
  ShowCustomRewarded();
}

void StoreRewardedController::ShowCustomRewarded() {
  // The panel goes up before the router is asked, since the router takes the loading cover away
  // whether or not an ad starts. In the reverse order the panel would stay up.
  MenuHooks::Run(MenuHooks::Of(engine()).showLoadingAdPanel, true);
  RewarderAds* router = RewarderAds::instance.get();
  const bool started = router && router->ViewRewarded_Admob_Orvex();
  // No ad was started, so the secondary network is asked to load one for a later attempt. This
  // request does not repeat the show.
  if (!started)
    if (OrvexRewarded* secondary = OrvexRewarded::instance.get()) secondary->LoadRewardedOrvexAd();
}

// --- Grants ----------------------------------------------------------------------------------------

void StoreRewardedController::_Gold1() { CountGold({Gold1TimeWatched, Economy().gold1}); }
void StoreRewardedController::_Gold2() { CountGold({Gold2TimeWatched, Economy().gold2}); }
void StoreRewardedController::_Gold3() { CountGold({Gold3TimeWatched, Economy().gold3}); }

void StoreRewardedController::_UnlockAllLevels() {
  CountUnlock({UnlockAllLevelsTimesWatched, Economy().unlockAllLevelsAds, "Unlock All Levels", "ALL LEVELS UNLOCKED",
               &StoreRewardedController::GrantAllLevels});
}

void StoreRewardedController::_UnlockAllGuns() {
  CountUnlock({UnlockAllGunsTimesWatched, Economy().unlockAllGunsAds, "Unlock All Weapons", "ALL WEAPONS UNLOCKED",
               &StoreRewardedController::GrantAllWeapons});
}

void StoreRewardedController::_UnlockAllGame() {
  CountUnlock({UnlockAllGameTimesWatched, Economy().unlockAllGameAds, "Unlock Full Game", "FULL GAME UNLOCKED",
               &StoreRewardedController::GrantFullGame});
}

void StoreRewardedController::CountGold(const GoldOffer& offer) {
  PrefStore& prefs = engine().prefs();
  const std::int32_t counter = prefs.GetInt(offer.counterKey, 0);
  // Unpacks by position: the number of ads comes first, the gold second. Reordering the fields of
  // EconomyTable::GoldOffer would swap them silently if their types allow it.
  const auto [needed, amount] = offer.numbers;
  // Compared in 64 bits, so a stored counter at the 32-bit maximum does not overflow. With 3 ads
  // needed, counters 0 and 1 become 1 and 2 and announce 2 and 1 ads left; counter 2 pays and goes
  // back to 0.
  if (static_cast<std::int64_t>(counter) + 1 >= needed) {
    prefs.SetInt(offer.counterKey, 0);
    MenuHooks::Run(MenuHooks::Of(engine()).giveCoins, amount);
    ShowPopup(std::to_string(amount) + " Gold Reward Recieved", kClaimLabel);
  } else {
    // Cannot overflow: this branch is reached only when counter + 1 is below needed.
    prefs.SetInt(offer.counterKey, counter + 1);
    ShowPopup("Only " + AdsLeft(needed, counter) + " Ads Left To Watch To Get " + std::to_string(amount) + " Gold",
              kCountingLabel);
  }
  SetTextTimesWatched();
}

void StoreRewardedController::CountUnlock(const UnlockOffer& offer) {
  PrefStore& prefs = engine().prefs();
  const std::int32_t counter = prefs.GetInt(offer.counterKey, 0);
  // Stored before the grant runs, so code called by the grant already sees the new count. With 5
  // needed and 4 stored, 5 is written first; if the grant fails, 4 is put back and the next ad
  // tries again.
  prefs.SetInt(offer.counterKey, OneMore(counter));
  if (static_cast<std::int64_t>(counter) + 1 >= offer.needed) {
    if ((this->*offer.grant)()) {
      ShowPopup(offer.claimed, kClaimLabel);
    } else {
      // The reward did not land: this ad does not count, so the offer stays and the next ad claims it.
      prefs.SetInt(offer.counterKey, counter);
      engine().log().Warning("The rewarded-ad store could not save the unlocked weapons; the ad for " +
                             offer.counterKey + " is not counted");
      ShowPopup(kNotSavedMessage, kCountingLabel);
    }
  } else {
    ShowPopup("Only " + AdsLeft(offer.needed, counter) + " Ads Left To Watch To " + offer.goal, kCountingLabel);
  }
  // Both refreshes read the stored counters, so they must follow the last write, including the one
  // that takes a failed ad back.
  SetTextTimesWatched();
  SetButtons();
}

bool StoreRewardedController::GrantAllLevels() {
  // Progress is written before the hooks run, so menu code that reads it finds the missions
  // cleared.
  MarkLevelsCleared(engine().prefs());
  MenuHooks::Run(MenuHooks::Of(engine()).unlockAllLevels);
  MenuHooks::Run(MenuHooks::Of(engine()).showCurrentChapter);
  // Reports success without a check, so the message about unsaved weapons cannot appear for this
  // offer.
  return true;
}

bool StoreRewardedController::GrantAllWeapons() {
  // The store wired to this controller and the shared instance are handled separately, since
  // either may be absent.
  if (WeaponData* store = weapondate.get()) store->UnlockAllGuns();
  if (WeaponData* store = WeaponData::instance.get()) {
    store->UnlockAllWeapons();
    store->UnlockAllGuns();
  }
  return WeaponsSaved();
}

bool StoreRewardedController::GrantFullGame() {
  if (WeaponData* store = WeaponData::instance.get()) store->UnlockAllGuns();
  MarkLevelsCleared(engine().prefs());
  MenuHooks::Run(MenuHooks::Of(engine()).unlockAllLevels);
  // Only the weapons can make this fail. The levels marked above stay cleared even then, and the
  // next ad runs the whole grant again.
  return WeaponsSaved();
}

bool StoreRewardedController::WeaponsSaved() {
  WeaponData* store = WeaponData::instance.get();
  // Without a store there is nothing to verify, and the ad counts. Returning false would take back
  // each claiming ad, and the offer could never be completed.
  if (!store) return true;
  // Restarting the store screen lands the catalogue write still under way, or undoes it if it failed.
  store->StartStore();
  // Looks at the rifle and shot lists only; a single weapon not marked as bought makes the whole
  // grant fail.
  for (const auto* list : {&store->weapons.weapons.rifleWeapons, &store->weapons.weapons.shotWeapons})
    for (const Weapons& weapon : *list)
      if (!weapon.buy) return false;
  return true;
}

const EconomyTable& StoreRewardedController::Economy() const { return EconomyTable::Of(engine()); }

void StoreRewardedController::ShowPopup(const std::string& message, const char* buttonLabel) {
  Show(RewardedPopup, true);
  SetText(RewardedPopupText, message);
  SetText(RewardedPopupButtonText, buttonLabel);
}

// --- Labels and offers -----------------------------------------------------------------------------

void StoreRewardedController::SetTextTimesWatched() {
  const PrefStore& prefs = engine().prefs();
  const EconomyTable& economy = Economy();
  // Gives texts such as "2/5". A gold label falls back to "0/3" after the third of three ads,
  // while an unlock label can pass its goal if further ads are counted.
  const auto progress = [&](const std::string& key, int needed) {
    return std::to_string(prefs.GetInt(key, 0)) + "/" + std::to_string(needed);
  };
  SetText(Gold1TimesWatchedText, progress(Gold1TimeWatched, economy.gold1.ads));
  SetText(Gold2TimesWatchedText, progress(Gold2TimeWatched, economy.gold2.ads));
  SetText(Gold3TimesWatchedText, progress(Gold3TimeWatched, economy.gold3.ads));
  SetText(UnlockAllLevelsText, progress(UnlockAllLevelsTimesWatched, economy.unlockAllLevelsAds));
  SetText(UnlockAllGunsText, progress(UnlockAllGunsTimesWatched, economy.unlockAllGunsAds));
  SetText(UnlockAllGameText, progress(UnlockAllGameTimesWatched, economy.unlockAllGameAds));
}

void StoreRewardedController::SetButtons() {
  const PrefStore& prefs = engine().prefs();
  const std::int32_t levels = prefs.GetInt(UnlockAllLevelsTimesWatched, 0);
  const std::int32_t weapons = prefs.GetInt(UnlockAllGunsTimesWatched, 0);
  const std::int32_t game = prefs.GetInt(UnlockAllGameTimesWatched, 0);
  // An offer goes once claimed; the full game's also once both of the others are.
  const EconomyTable& economy = Economy();
  // At or above, not equal, because CountUnlock keeps adding after the goal. With levels at 5 of
  // 5, weapons at 2 of 5 and the full game at 0 of 5, only the levels offer disappears.
  const bool levelsClaimed = levels >= economy.unlockAllLevelsAds;
  const bool weaponsClaimed = weapons >= economy.unlockAllGunsAds;
  const bool gameClaimed = game >= economy.unlockAllGameAds;
  ShowOffer(UnlockAllLevelsButton, UnlockAllLevelsButtonOffer, !(levelsClaimed || gameClaimed));
  ShowOffer(UnlockAllGunsButton, UnlockAllGunsButtonOffer, !(weaponsClaimed || gameClaimed));
  ShowOffer(UnlockAllGameButton, UnlockAllGameButtonOffer, !(gameClaimed || (weaponsClaimed && levelsClaimed)));
}

// --- Interstitial instead of a rewarded ad ---------------------------------------------------------

void StoreRewardedController::ShowIntersetital_GiveReward_LoadRewarded() {
  engine().log().Info("ShowIntersetital_GiveReward_LoadRewarded()");
  AdCalls::Admob_Orvex();
  // Counts towards the option last put into the router, whether or not an interstitial came up, as
  // AdCalls::Admob_Orvex gives no result that is looked at here.
  if (RewarderAds* router = RewarderAds::instance.get()) CountOption(router->option);
  MenuHooks::Run(MenuHooks::Of(engine()).showLoadingAdPanel, false);
  AnalyticsReport::Send(engine(), "ShowIntersetital_GiveReward_LoadRewardedV");
}

// Calls the counting methods directly instead of going through the router's registered grants.
// Options that do not belong to this store, such as 0, 1, 2 and 9, count nothing and return false.
bool StoreRewardedController::CountOption(int option) {
  switch (option) {
    case kRewardGold1: _Gold1(); return true;
    case kRewardGold2: _Gold2(); return true;
    case kRewardGold3: _Gold3(); return true;
    case kRewardUnlockAllLevels: _UnlockAllLevels(); return true;
    case kRewardUnlockAllGuns: _UnlockAllGuns(); return true;
    case kRewardUnlockAllGame: _UnlockAllGame(); return true;
    default: return false;
  }
}

const HandlerTable& StoreRewardedController::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(StoreRewardedController, Gold1),
      MS_HANDLER(StoreRewardedController, Gold2),
      MS_HANDLER(StoreRewardedController, Gold3),
      MS_HANDLER(StoreRewardedController, UnlockAllLevels),
      MS_HANDLER(StoreRewardedController, UnlockAllGuns),
      MS_HANDLER(StoreRewardedController, UnlockAllGame),
      MS_HANDLER(StoreRewardedController, ShowCustomRewarded),
      MS_HANDLER(StoreRewardedController, _Gold1),
      MS_HANDLER(StoreRewardedController, _Gold2),
      MS_HANDLER(StoreRewardedController, _Gold3),
      MS_HANDLER(StoreRewardedController, _UnlockAllLevels),
      MS_HANDLER(StoreRewardedController, _UnlockAllGuns),
      MS_HANDLER(StoreRewardedController, _UnlockAllGame),
      MS_HANDLER(StoreRewardedController, SetTextTimesWatched),
      MS_HANDLER(StoreRewardedController, SetButtons),
      MS_HANDLER(StoreRewardedController, ShowIntersetital_GiveReward_LoadRewarded),
  };
  return table;
}

}  // namespace ms
