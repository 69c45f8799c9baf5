/*
 * Pays the mission's gold and serves the offers of the win screen. PayAndUnlockNext leaves the
 * amount in c_.goldAssign, which PayDoubleReward reads later, so the plain reward has to be paid
 * first. The gift rifle is changed in place in WeaponLoadoutHook's catalog and then saved with
 * SaveCatalog.
 */
#include "mission/MissionRewards.h"

#include <optional>
#include <string>

#include "ads/AdCalls.h"
#include "ads/RewardOption.h"
#include "economy/EconomyTable.h"
#include "economy/WeaponLoadoutHook.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::SetText;
using scene_refs::Show;
}  // namespace

void MissionRewards::PayAndUnlockNext() {
  Progress progress(c_.engine().prefs());
  const std::optional<MissionMode> mode = progress.Mode();
  // With no stored mode nothing is paid or cleared, and c_.goldAssign keeps its earlier value.
  if (!mode) return;
  c_.goldAssign = EconomyTable::Of(c_.engine()).MissionReward(c_.levelNumber);
  progress.AddGold(c_.goldAssign);
  progress.MarkCleared(*mode, c_.levelNumber);
}

void MissionRewards::ShowTotalGold() {
  SetText(c_.totalGoldText, std::to_string(Progress(c_.engine().prefs()).Gold()));
}

void MissionRewards::AskForDoubleReward() {
  Show(c_.DoubleRewardButton, false);
  AdCalls::ViewRewarded(kRewardDouble);
  AnalyticsReport::Send(c_.engine(), "OnGet2XRewardV", {{"level", c_.levelNumber}});
}

// With c_.goldAssign at 100 this adds 200 and shows "100 + 100 = 200" and "+200".
void MissionRewards::PayDoubleReward() {
  const int g = c_.goldAssign;
  Progress(c_.engine().prefs()).AddGold(2 * g);
  ShowTotalGold();
  Show(c_.DoubleRewardRecievedPanel, true);
  Show(c_.ExtraGoldBar, true);
  SetText(c_.extraGoldText, std::to_string(g) + " + " + std::to_string(g) + " = " + std::to_string(2 * g));
  SetText(c_.doubleRewardPanelText, "+" + std::to_string(2 * g));
}

void MissionRewards::GiveGiftRifle() {
  AdCalls::HideLargeAdmobBanner();
  Show(c_.GiftGunPanel, true);
  WeaponLoadoutHook* loadout = WeaponLoadoutHook::instance.get();
  if (!loadout) return;
  if (Weapons* gift = loadout->Rifle(GameplayControl::kGiftRifle)) {
    // Makes the rifle owned and free but not equipped; that waits for AnswerGiftRifle.
    gift->buy = true;
    gift->price = 0;
  }
  loadout->SaveCatalog();
}

void MissionRewards::AnswerGiftRifle(int can) {
  Show(c_.GiftGunPanel, false);
  AdCalls::ShowLargeAdmobBanner();
  // On 0 the rifle stays owned and the equipped weapons stay as they are.
  if (can == 0) return;
  WeaponLoadoutHook* loadout = WeaponLoadoutHook::instance.get();
  if (!loadout) return;
  if (Weapons* gift = loadout->Rifle(GameplayControl::kGiftRifle)) gift->equiped = true;
  // Rifle 0 is put away as the gift is taken up, and both changes go into one save.
  if (Weapons* starter = loadout->Rifle(0)) starter->equiped = false;
  loadout->SaveCatalog();
}

void MissionRewards::Rate(int stars) {
  Show(c_.CustomRateUsPanel, false);
  Services& services = c_.engine().services();
  // Four stars or more open the store page; three or fewer get the thanks panel.
  if (stars > 3) services.OpenURL(c_.storeDetailsAddress + services.applicationIdentifier());
  else Show(c_.CustomRateUsPanelThanks, true);
}

}  // namespace ms
