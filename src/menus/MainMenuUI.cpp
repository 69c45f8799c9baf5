/*
 * Acts as the main menu's single front: buttons, other screens and store hooks call it, and it
 * passes most calls to the helper objects it holds for panels, settings, links, coins and ad
 * breaks. Awake publishes the instance and registers the reward grant, the loading cover and the
 * hooks. Start then puts the screen into a known state: first-run defaults are stored before the
 * settings are applied, and banners, cover and time scale are reset. The helpers work on this
 * object's public fields and private methods as friends.
 */
#include "menus/MainMenuUI.h"

#include <string>
#include <utility>

#include "ads/AdCalls.h"
#include "ads/RewardOption.h"
#include "ads/RewarderAds.h"
#include "economy/MenuHooks.h"
#include "economy/WeaponData.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

// Set in Awake and looked up by the hooks and by LevelController, which check it for null at each
// use.
PerEngine<Ref<MainMenuUI>> MainMenuUI::instance;
// Kept per engine and not in the component, so a newly created menu does not start again from
// false.
PerEngine<bool> MainMenuUI::hasShownUnlockAllLevels{false};

namespace {
using scene_refs::Show;
}  // namespace

void MainMenuUI::Awake() {
  instance = this;
  // Ties the free-coins reward to this menu object and its _Get2000Coins method, so RewarderAds
  // can pay it out without knowing the menu's type.
  RewarderAds::RegisterGrant(kRewardFreeCoins, this, &MainMenuUI::_Get2000Coins);
  RewarderAds::RegisterLoadingCover(LoadingAd_Panel.get());
  FillStoreHooks();
}

// The lambdas capture nothing and fetch the instance when called. A hook that outlives its menu
// therefore finds null and does nothing, or finds the newer menu.
void MainMenuUI::FillStoreHooks() {
  MenuHooks& hooks = MenuHooks::Of(engine());
  hooks.showNotEnoughCoins = [] {
    if (MainMenuUI* menu = instance.get()) Show(menu->NotEnoughCoinsPanel, true);
  };
  hooks.leaveWeaponStore = [](Component& host) {
    MainMenuUI* menu = instance.get();
    if (!menu) return;
    // The main panels come back only if the mode choice is not on screen; an unset mode panel
    // counts as not on screen. When the choice is open, the main panels are left as they are.
    const GameObject* modes = menu->ModeSelectionPanel.get();
    if (!modes || !modes->activeInHierarchy()) {
      Show(menu->MainPanel1, true);
      Show(menu->MainPanel2, true);
    }
    // The sequence is made by the menu but started on the component that the store passed in.
    host.StartSequence(menu->ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back());
  };
  hooks.showLoadingAdPanel = [](bool shown) {
    if (MainMenuUI* menu = instance.get()) Show(menu->LoadingAd_Panel, shown);
  };
  hooks.giveCoins = [](int amount) {
    if (MainMenuUI* menu = instance.get()) menu->GiveCoins(amount);
  };
}

void MainMenuUI::Start() {
  PrefStore& prefs = engine().prefs();
  ShowMainPanels(true);
  Show(NotEnoughCoinsPanel, false);
  engine().time().SetTargetFrameRate(kTargetFrameRate);
  // The weapon store is started from here, and a menu wired without one skips the step.
  if (WeaponData* store = weaponStore.get()) store->StartStore();
  // A store without this key reads 0, so the defaults are written once; the -1 at the end of the
  // block makes later starts keep the player's own settings.
  if (prefs.GetInt(prefkeys::Oncer, 0) != -1) {
    AudioSettings::SetMusic(prefs, true);
    AudioSettings::SetSound(prefs, true);
    prefs.SetInt(prefkeys::Fire, 1);
    prefs.SetFloat(prefkeys::MouseSensitivity, kDefaultMouseSensitivity);
    prefs.SetInt(prefkeys::Oncer, -1);
  }
  Show(collectionPanel, false);
  IsPlayPath = false;
  // Comes after the defaults block, so a first run applies the values just written.
  ApplyAudioSettings();
  // On a first run this reads the 0.35 stored above; ahead of that block it would put the slider
  // at 0.
  if (Slider* s = slider.get()) s->SetValue(prefs.GetFloat(prefkeys::MouseSensitivity, 0));
  // Only a stored 1 is turned back to 0; other values stay.
  if (prefs.GetInt(prefkeys::GameStart, 0) == 1) prefs.SetInt(prefkeys::GameStart, 0);
  // Nothing sets the marker back, so the panel shows on the first menu start of an empty store.
  if (prefs.GetInt(prefkeys::SessionStart, 1) == 1) {
    Show(TapToContinueSession, true);
    prefs.SetInt(prefkeys::SessionStart, 0);
  } else {
    Show(TapToContinueSession, false);
  }
  // The level list and the loading scene both turn the large banner on, so the menu removes it and
  // leaves the small one.
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideLargeBannerBackground();
  AdCalls::ShowSmallAdmobBanner();
  // Clears a cover that the scene may have left visible.
  Show(LoadingAd_Panel, false);
  // Undoes a scale left near 0 or paused by an earlier screen, which would stall game-time waits
  // such as the one before a level loads.
  engine().time().SetTimeScale(1);
  AnalyticsReport::Send(engine(), "MainStartv", {{"index", 1}}, SdkParameter{"index", 1});
}

// In the background a wait of 3 game seconds would take 3 / 0.00001 = 300,000 real seconds, so
// level loading effectively holds until focus returns. Real-time waits are not slowed by the
// scale. Regaining focus sets the scale to 1 whatever it was before.
void MainMenuUI::OnApplicationFocus(bool hasFocus) {
  Show(SoundAndMusic, hasFocus);
  engine().time().SetTimeScale(hasFocus ? 1.0f : kBackgroundTimeScale);
}

// --- Called by other screens -----------------------------------------------------------------

void MainMenuUI::GiveCoins(int amount) { coins_.GiveCoins(amount); }
// Also the method Awake registers as the reward grant, so RewarderAds can reach it as well as a
// handler; Get2000Coins is the separate entry for the button.
void MainMenuUI::_Get2000Coins() { coins_._Get2000Coins(); }
void MainMenuUI::RefreshCoinsText() { coins_.RefreshCoinsText(); }
// LevelController::LevelLocked opens this offer with true; passing false hides it.
void MainMenuUI::ShowUnlockAllLevelsPopoup(bool can) { Show(UnlockAllLevelsCanvas, can); }
void MainMenuUI::ShowUnlockAllGunsPopoup(bool can) { Show(UnlockAllGunsCanvas, can); }
void MainMenuUI::ShowUnlockEverythingPopoup(bool /*can*/) {}
void MainMenuUI::_ShowSmallBanner() { AdCalls::ShowSmallAdmobBanner(); }
void MainMenuUI::OpenLink(std::string url) { engine().services().OpenURL(url); }
void MainMenuUI::Get2000Coins() { coins_.Get2000Coins(); }

// --- Panels ----------------------------------------------------------------------------------

void MainMenuUI::OnPlay() { panels_.OpenModesToPlay(); }
void MainMenuUI::OnShop() { panels_.OpenShop(); }
void MainMenuUI::OnMode1() { panels_.ChooseClassic(); }
void MainMenuUI::OnMode2() { panels_.ChooseTimeTrial(); }
void MainMenuUI::ShowLevelSelection() { panels_.OpenLevelSelection(); }
void MainMenuUI::OnProceedWeaponSelection() { panels_.LeaveShopForward(); }
void MainMenuUI::OnBackGunshop() { panels_.LeaveShopBack(); }
void MainMenuUI::OnBackModes() { panels_.BackFromModes(); }
void MainMenuUI::OnBackLevels() { panels_.BackFromLevels(); }
void MainMenuUI::OnEXitGame() { panels_.AskToQuit(); }
void MainMenuUI::OnYesQuit() { panels_.Quit(); }
void MainMenuUI::OnNoQuit() { panels_.StayInGame(); }
void MainMenuUI::On_In_App() { panels_.OpenRewardedStore(); }
void MainMenuUI::OnBackIAP_AD() { panels_.CloseRewardedStore(); }
void MainMenuUI::cross_In_App() {}
void MainMenuUI::OnTapToContinueSession() { panels_.EnterFromSession(); }
void MainMenuUI::ShowMainPanels(bool shown) { panels_.ShowMainPanels(shown); }

// --- Settings --------------------------------------------------------------------------------

void MainMenuUI::OnSetting() { settings_.Open(); }
void MainMenuUI::crossSetting() { settings_.Close(); }
// The sound-on image shows while sound is on; tapping it turns sound off.
void MainMenuUI::OnSoundOn() { settings_.SetAudioSwitch(&AudioSettings::SetSound, false); }
// The setter is passed as a function pointer, so one helper serves both sound and music.
void MainMenuUI::OnSoundOff() { settings_.SetAudioSwitch(&AudioSettings::SetSound, true); }
// Music follows the same inversion as sound: the tap on the music-on image passes false.
void MainMenuUI::OnMusicOn() { settings_.SetAudioSwitch(&AudioSettings::SetMusic, false); }
void MainMenuUI::OnMusicOff() { settings_.SetAudioSwitch(&AudioSettings::SetMusic, true); }
void MainMenuUI::OnMouseSens() { settings_.StoreMouseSensitivity(); }
void MainMenuUI::ApplyAudioSettings() { settings_.ApplyAudioSettings(); }

// --- Links -----------------------------------------------------------------------------------

void MainMenuUI::OnPriva() { links_.OnPriva(); }
void MainMenuUI::OnMoreGames() { links_.OnMoreGames(); }
void MainMenuUI::OnRateUs() { links_.OnRateUs(); }
void MainMenuUI::OnRateUsInGame() { links_.OnRateUsInGame(); }
void MainMenuUI::OnCrossGameOne() { links_.OnCrossGameOne(); }
void MainMenuUI::OnCrossGameTwo() { links_.OnCrossGameTwo(); }
// Takes the string by value and moves it on, which spares a second copy.
void MainMenuUI::UTM(std::string CossPromoPackageName) { links_.UTM(std::move(CossPromoPackageName)); }

// --- Ad breaks ---------------------------------------------------------------------------------

Sequence MainMenuUI::ShowLoadingAd_Admob_Without_Large_Banner_Play() {
  // This method and the four below hand back the helper's sequence without awaiting it, so the
  // caller decides which component runs it, as the leaveWeaponStore hook does with its host.
  return adBreaks_.ShowLoadingAd_Admob_Without_Large_Banner_Play();
}
Sequence MainMenuUI::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back() {
  return adBreaks_.ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back();
}
Sequence MainMenuUI::ShowLoadingAd_Admob_With_Large_Banner_Exit() {
  return adBreaks_.ShowLoadingAd_Admob_With_Large_Banner_Exit();
}
Sequence MainMenuUI::ShowLoadingAd_Admob_Setting_Close() {
  return adBreaks_.ShowLoadingAd_Admob_Setting_Close();
}
Sequence MainMenuUI::ShowLoadingAd_Admob_Shop_Back() {
  return adBreaks_.ShowLoadingAd_Admob_Shop_Back();
}

// The click plays from the audio source on the main camera.
void MainMenuUI::PlayClick() { scene_refs::PlayClickOn(MainCamera, clickSound); }

// Built once, on the first call, and shared by all menus. It names the public actions; private
// helpers such as PlayClick and ShowMainPanels stay out, so a new button method needs its own
// entry here.
const HandlerTable& MainMenuUI::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(MainMenuUI, GiveCoins),
      MS_HANDLER(MainMenuUI, _Get2000Coins),
      MS_HANDLER(MainMenuUI, RefreshCoinsText),
      MS_HANDLER(MainMenuUI, ShowUnlockAllLevelsPopoup),
      MS_HANDLER(MainMenuUI, ShowUnlockAllGunsPopoup),
      MS_HANDLER(MainMenuUI, ShowUnlockEverythingPopoup),
      MS_HANDLER(MainMenuUI, _ShowSmallBanner),
      MS_HANDLER(MainMenuUI, OpenLink),
      MS_HANDLER(MainMenuUI, OnPlay),
      MS_HANDLER(MainMenuUI, OnShop),
      MS_HANDLER(MainMenuUI, OnMode1),
      MS_HANDLER(MainMenuUI, OnMode2),
      MS_HANDLER(MainMenuUI, ShowLevelSelection),
      MS_HANDLER(MainMenuUI, OnProceedWeaponSelection),
      MS_HANDLER(MainMenuUI, OnBackGunshop),
      MS_HANDLER(MainMenuUI, OnBackModes),
      MS_HANDLER(MainMenuUI, OnBackLevels),
      MS_HANDLER(MainMenuUI, OnEXitGame),
      MS_HANDLER(MainMenuUI, OnYesQuit),
      MS_HANDLER(MainMenuUI, OnNoQuit),
      MS_HANDLER(MainMenuUI, OnSetting),
      MS_HANDLER(MainMenuUI, crossSetting),
      MS_HANDLER(MainMenuUI, OnSoundOn),
      MS_HANDLER(MainMenuUI, OnSoundOff),
      MS_HANDLER(MainMenuUI, OnMusicOn),
      MS_HANDLER(MainMenuUI, OnMusicOff),
      MS_HANDLER(MainMenuUI, OnMouseSens),
      MS_HANDLER(MainMenuUI, On_In_App),
      MS_HANDLER(MainMenuUI, OnBackIAP_AD),
      MS_HANDLER(MainMenuUI, cross_In_App),
      MS_HANDLER(MainMenuUI, OnPriva),
      MS_HANDLER(MainMenuUI, OnMoreGames),
      MS_HANDLER(MainMenuUI, OnRateUs),
      MS_HANDLER(MainMenuUI, OnRateUsInGame),
      MS_HANDLER(MainMenuUI, OnTapToContinueSession),
      MS_HANDLER(MainMenuUI, OnCrossGameOne),
      MS_HANDLER(MainMenuUI, OnCrossGameTwo),
      MS_HANDLER(MainMenuUI, UTM),
      MS_HANDLER(MainMenuUI, Get2000Coins),
      MS_HANDLER(MainMenuUI, ShowLoadingAd_Admob_Without_Large_Banner_Play),
      MS_HANDLER(MainMenuUI, ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back),
      MS_HANDLER(MainMenuUI, ShowLoadingAd_Admob_With_Large_Banner_Exit),
      MS_HANDLER(MainMenuUI, ShowLoadingAd_Admob_Setting_Close),
      MS_HANDLER(MainMenuUI, ShowLoadingAd_Admob_Shop_Back),
  };
  return table;
}

// Lists two state flags and the three link settings; scene references and the per-engine statics
// are not part of it.
const FieldTable& MainMenuUI::fields() const {
  static const FieldTable table = {
      MS_FIELD(MainMenuUI, IsPlayPath),
      MS_FIELD(MainMenuUI, ShowPlayAdInterstital),
      MS_FIELD(MainMenuUI, storeDetailsAddress),
      MS_FIELD(MainMenuUI, developerPageAddress),
      MS_FIELD(MainMenuUI, privacyPolicyAddress),
  };
  return table;
}

}  // namespace ms
