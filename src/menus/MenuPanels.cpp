/*
 * Moves the player between menu panels by showing one and hiding another. IsPlayPath remembers how
 * the player set out and decides where later steps lead: the play path goes from the main panels
 * to the modes and the levels, while the shop path puts the shop before the modes. The level lists
 * belong to LevelController and are reached through its instance, which may be absent. Some steps
 * also start an ad break, which runs on as a sequence after the panels have been switched.
 */
#include "menus/MenuPanels.h"

#include <string>
#include "ads/AdCalls.h"
#include "ads/PrimaryRewardedAds.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "menus/LevelController.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::Show;
}  // namespace

void MenuPanels::OpenModesToPlay() {
  c_.IsPlayPath = true;
  ShowMainPanels(false);
  Show(c_.ModeSelectionPanel, true);
  // The mode panel is already up when the break starts, so it is there once the cover comes down.
  c_.StartSequence(c_.ShowLoadingAd_Admob_Without_Large_Banner_Play());
  c_.PlayClick();
  AnalyticsReport::Send(c_.engine(), "OnPlayV");
}

void MenuPanels::OpenShop() {
  // With false, LeaveShopForward leads to the modes and LeaveShopBack to the main panels.
  c_.IsPlayPath = false;
  c_.PlayClick();
  Show(c_.shopPanel, true);
  ShowMainPanels(false);
  AnalyticsReport::Send(c_.engine(), "OnShopV");
}

void MenuPanels::ChooseClassic() {
  // The lists are switched by the argument, not by the stored mode, which is written afterwards.
  OpenModeList(false);
  Progress(c_.engine().prefs()).ChooseMode(MissionMode::Classic);
  AnalyticsReport::Send(c_.engine(), "OnModeV");
  AnalyticsReport::Send(c_.engine(), "OnModeSelecitonV", {{"mode", 1}}, SdkParameter{"mode", 1});
}

void MenuPanels::ChooseTimeTrial() {
  OpenModeList(true);
  Progress(c_.engine().prefs()).ChooseMode(MissionMode::TimeTrial);
  AnalyticsReport::Send(c_.engine(), "OnModeSelecitonV", {{"mode", 2}}, SdkParameter{"mode", 2});
}

void MenuPanels::OpenModeList(bool timeTrial) {
  // Both branches end with the levels shown and the modes hidden. The shop path also runs
  // OpenLevelSelection, with its click, its echo line and the unlock canvas.
  if (c_.IsPlayPath) {
    ShowLevelList();
    Show(c_.ModeSelectionPanel, false);
  } else {
    Show(c_.ModeSelectionPanel, false);
    ShowLevelList();
    OpenLevelSelection();
  }
  // Without a LevelController the panels still change, but no list is switched.
  if (LevelController* list = LevelController::instance.get()) {
    Show(list->ClassicLevels, !timeTrial);
    Show(list->TimeTrialLevels, timeTrial);
    list->ShowCurrentChapter();
  }
}

// The list's own back button hides its panel inside LevelPanel; every way back in shows it again,
// or the list would open empty.
void MenuPanels::ShowLevelList() {
  Show(c_.LevelPanel, true);
  if (LevelController* list = LevelController::instance.get()) Show(list->LevelSelectionPanel, true);
}

void MenuPanels::OpenLevelSelection() {
  c_.PlayClick();
  // A fixed echo line: this opening reports nothing.
  AnalyticsReport::Echo(c_.engine(), "OnLevelSelectionV");
  // The first call only sets the shared flag and leaves the canvas as it is; each later call hides
  // it.
  if (MainMenuUI::hasShownUnlockAllLevels) Show(c_.UnlockAllLevelsCanvas, false);
  else MainMenuUI::hasShownUnlockAllLevels = true;
}

void MenuPanels::LeaveShopForward() {
  Show(c_.shopPanel, false);
  // On the play path the mode panel is skipped and the levels open directly.
  if (c_.IsPlayPath) {
    ShowLevelList();
    OpenLevelSelection();
  } else {
    Show(c_.ModeSelectionPanel, true);
  }
  AnalyticsReport::Send(c_.engine(), "OnWeaponV");
}

void MenuPanels::LeaveShopBack() {
  c_.engine().log().Info("OnBackGunshop CALLED");
  Show(c_.shopPanel, false);
  if (c_.IsPlayPath) Show(c_.ModeSelectionPanel, true);
  else ShowMainPanels(true);
  AnalyticsReport::Send(c_.engine(), "OnBackGunShopV");
}

void MenuPanels::BackFromModes() {
  // The engine hears "OnBackModesVff", the log echoes "OnBackModesV", the SDK hears both.
  const std::string sent = AnalyticsReport::EventName(c_.engine(), "OnBackModesVff");
  const std::string echoed = AnalyticsReport::EventName(c_.engine(), "OnBackModesV");
  AnalyticsReport::ToEngine(c_.engine(), sent, {});
  AnalyticsReport::Echo(c_.engine(), echoed);
  AnalyticsReport::ToSdk(c_.engine(), sent);
  AnalyticsReport::ToSdk(c_.engine(), echoed);
  Show(c_.ModeSelectionPanel, false);
  // Goes back to where the path began: the main panels on the play path, the shop otherwise.
  if (c_.IsPlayPath) ShowMainPanels(true);
  else Show(c_.shopPanel, true);
}

void MenuPanels::BackFromLevels() {
  AnalyticsReport::Send(c_.engine(), "OnBackLevelsV");
  Show(c_.LevelPanel, false);
  Show(c_.ModeSelectionPanel, true);
}

void MenuPanels::AskToQuit() {
  c_.PlayClick();
  ShowMainPanels(false);
  Show(c_.quitPanel, true);
  // This break ends by showing both the large and the small banner, which is why StayInGame has to
  // hide the large one.
  c_.StartSequence(c_.ShowLoadingAd_Admob_With_Large_Banner_Exit());
  AnalyticsReport::Send(c_.engine(), "OnExitGameV");
}

void MenuPanels::Quit() {
  // The app goes to the background and keeps running; the quit panel stays.
  c_.engine().services().MoveTaskToBack();
  AnalyticsReport::Send(c_.engine(), "OnYesQuitV");
}

void MenuPanels::StayInGame() {
  AnalyticsReport::Send(c_.engine(), "OnNoQuitV");
  c_.PlayClick();
  ShowMainPanels(true);
  Show(c_.quitPanel, false);
  // Returns the banners to the menu's usual state: small one shown, large one and its background
  // hidden.
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideLargeBannerBackground();
}

void MenuPanels::OpenRewardedStore() {
  c_.PlayClick();
  Show(c_.StorePanel, true);
  // The ad is requested as the panel opens; without the ad unit the panel still opens.
  if (PrimaryRewardedAds* unit = PrimaryRewardedAds::instance.get()) unit->CreateAndLoadRewardedAd();
}

void MenuPanels::CloseRewardedStore() {
  c_.PlayClick();
  Show(c_.StorePanel, false);
  c_.StartSequence(c_.ShowLoadingAd_Admob_Shop_Back());
}

// The first start's session overlay is one full-screen tap that lets the player into the menu.
void MenuPanels::EnterFromSession() {
  c_.PlayClick();
  Show(c_.TapToContinueSession, false);
}

void MenuPanels::ShowMainPanels(bool shown) {
  Show(c_.MainPanel1, shown);
  Show(c_.MainPanel2, shown);
}

}  // namespace ms
