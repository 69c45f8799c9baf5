#include "menus/MainMenuUI.h"

#include <string>

#include "ads/AdCalls.h"
#include "ads/PrimaryRewardedAds.h"
#include "ads/RewarderAds.h"
#include "economy/EconomyTable.h"
#include "economy/MenuHooks.h"
#include "economy/WeaponData.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/AudioSettings.h"
#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneRefs.h"
#include "menus/LevelController.h"
#include "menus/StoreLink.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<MainMenuUI>> MainMenuUI::instance;
PerEngine<bool> MainMenuUI::hasShownUnlockAllLevels{false};

namespace {
using scene_refs::Show;

constexpr const char* kLoadingAdText = "Loading Ad";
// The game's own id, written into its links as a constant.
constexpr const char* kOwnAppId = "com.quillory.missionshooter";
constexpr const char* kCrossGameOne = "com.quillory.crossgame.one&utm_source=com.quillory.missionshooter";
constexpr const char* kCrossGameTwo = "com.quillory.crossgame.two&utm_source=com.quillory.missionshooter";

void Report(Engine& engine, const char* baseName) { AnalyticsReport::Send(engine, baseName); }
}  // namespace

void MainMenuUI::Awake() {
  instance = this;
  RewarderAds::RegisterGrant(kRewardFreeCoins, this, &MainMenuUI::_Get2000Coins);
  RewarderAds::RegisterLoadingCover(LoadingAd_Panel.get());
  FillStoreHooks();
}

void MainMenuUI::FillStoreHooks() {
  MenuHooks& hooks = MenuHooks::Of(engine());
  hooks.showNotEnoughCoins = [] {
    if (MainMenuUI* menu = instance.get()) Show(menu->NotEnoughCoinsPanel, true);
  };
  hooks.leaveWeaponStore = [](Component& host) {
    MainMenuUI* menu = instance.get();
    if (!menu) return;
    const GameObject* modes = menu->ModeSelectionPanel.get();
    if (!modes || !modes->activeInHierarchy()) {
      Show(menu->MainPanel1, true);
      Show(menu->MainPanel2, true);
    }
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
  if (WeaponData* store = weaponStore.get()) store->StartStore();
  if (prefs.GetInt(prefkeys::Oncer, 0) != -1) {
    AudioSettings::SetMusic(prefs, true);
    AudioSettings::SetSound(prefs, true);
    prefs.SetInt(prefkeys::Fire, 1);
    prefs.SetFloat(prefkeys::MouseSensitivity, kDefaultMouseSensitivity);
    prefs.SetInt(prefkeys::Oncer, -1);
  }
  Show(collectionPanel, false);
  IsPlayPath = false;
  ApplyAudioSettings();
  if (Slider* s = slider.get()) s->SetValue(prefs.GetFloat(prefkeys::MouseSensitivity, 0));
  if (prefs.GetInt(prefkeys::GameStart, 0) == 1) prefs.SetInt(prefkeys::GameStart, 0);
  // Nothing sets the marker back, so the panel shows on the first menu start of an empty store.
  if (prefs.GetInt(prefkeys::SessionStart, 1) == 1) {
    Show(TapToContinueSession, true);
    prefs.SetInt(prefkeys::SessionStart, 0);
  } else {
    Show(TapToContinueSession, false);
  }
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideLargeBannerBackground();
  AdCalls::ShowSmallAdmobBanner();
  Show(LoadingAd_Panel, false);
  engine().time().SetTimeScale(1);
  AnalyticsReport::Send(engine(), "MainStartv", {{"index", 1}}, SdkParameter{"index", 1});
}

void MainMenuUI::OnApplicationFocus(bool hasFocus) {
  Show(SoundAndMusic, hasFocus);
  engine().time().SetTimeScale(hasFocus ? 1.0f : kBackgroundTimeScale);
}

// --- Called by other screens -----------------------------------------------------------------

void MainMenuUI::GiveCoins(int amount) {
  // Gifts only: a negative amount would take the gold below what was earned, even below zero.
  if (amount < 0) {
    engine().log().Warning("MainMenuUI.GiveCoins: " + std::to_string(amount) + " is not a gift; the gold is unchanged");
    return;
  }
  Progress(engine().prefs()).AddGold(amount);
  RefreshCoinsText();
}

void MainMenuUI::_Get2000Coins() {
  Progress(engine().prefs()).AddGold(EconomyTable::Of(engine()).freeCoins);
  Show(collectionPanel, true);
  RefreshCoinsText();
}

void MainMenuUI::RefreshCoinsText() {
  const std::string gold = std::to_string(Progress(engine().prefs()).Gold());
  for (const auto& label : coinsTexts)
    if (Text* text = label.get()) text->text = gold;
}

void MainMenuUI::ShowUnlockAllLevelsPopoup(bool can) { Show(UnlockAllLevelsCanvas, can); }
void MainMenuUI::ShowUnlockAllGunsPopoup(bool can) { Show(UnlockAllGunsCanvas, can); }
void MainMenuUI::ShowUnlockEverythingPopoup(bool /*can*/) {}
void MainMenuUI::_ShowSmallBanner() { AdCalls::ShowSmallAdmobBanner(); }
void MainMenuUI::OpenLink(std::string url) { engine().services().OpenURL(url); }

// --- Buttons -----------------------------------------------------------------------------------

void MainMenuUI::OnPlay() {
  IsPlayPath = true;
  ShowMainPanels(false);
  Show(ModeSelectionPanel, true);
  StartSequence(ShowLoadingAd_Admob_Without_Large_Banner_Play());
  PlayClick();
  Report(engine(), "OnPlayV");
}

void MainMenuUI::OnShop() {
  IsPlayPath = false;
  PlayClick();
  Show(shopPanel, true);
  ShowMainPanels(false);
  Report(engine(), "OnShopV");
}

void MainMenuUI::OnMode1() {
  OpenModeList(false);
  Progress(engine().prefs()).ChooseMode(MissionMode::Classic);
  Report(engine(), "OnModeV");
  AnalyticsReport::Send(engine(), "OnModeSelecitonV", {{"mode", 1}}, SdkParameter{"mode", 1});
}

void MainMenuUI::OnMode2() {
  OpenModeList(true);
  Progress(engine().prefs()).ChooseMode(MissionMode::TimeTrial);
  AnalyticsReport::Send(engine(), "OnModeSelecitonV", {{"mode", 2}}, SdkParameter{"mode", 2});
}

void MainMenuUI::OpenModeList(bool timeTrial) {
  if (IsPlayPath) {
    ShowLevelList();
    Show(ModeSelectionPanel, false);
  } else {
    Show(ModeSelectionPanel, false);
    ShowLevelList();
    ShowLevelSelection();
  }
  if (LevelController* list = LevelController::instance.get()) {
    Show(list->ClassicLevels, !timeTrial);
    Show(list->TimeTrialLevels, timeTrial);
    list->ShowCurrentChapter();
  }
}

// The list's own back button hides its panel inside LevelPanel; every way back in shows it again,
// or the list would open empty.
void MainMenuUI::ShowLevelList() {
  Show(LevelPanel, true);
  if (LevelController* list = LevelController::instance.get()) Show(list->LevelSelectionPanel, true);
}

void MainMenuUI::ShowLevelSelection() {
  PlayClick();
  // A fixed echo line: this opening reports nothing.
  AnalyticsReport::Echo(engine(), "OnLevelSelectionV");
  if (hasShownUnlockAllLevels) Show(UnlockAllLevelsCanvas, false);
  else hasShownUnlockAllLevels = true;
}

void MainMenuUI::OnProceedWeaponSelection() {
  Show(shopPanel, false);
  if (IsPlayPath) {
    ShowLevelList();
    ShowLevelSelection();
  } else {
    Show(ModeSelectionPanel, true);
  }
  Report(engine(), "OnWeaponV");
}

void MainMenuUI::OnBackGunshop() {
  engine().log().Info("OnBackGunshop CALLED");
  Show(shopPanel, false);
  if (IsPlayPath) Show(ModeSelectionPanel, true);
  else ShowMainPanels(true);
  Report(engine(), "OnBackGunShopV");
}

void MainMenuUI::OnBackModes() {
  // The engine hears "OnBackModesVff", the log echoes "OnBackModesV", the SDK hears both.
  const std::string sent = AnalyticsReport::EventName(engine(), "OnBackModesVff");
  const std::string echoed = AnalyticsReport::EventName(engine(), "OnBackModesV");
  AnalyticsReport::ToEngine(engine(), sent, {});
  AnalyticsReport::Echo(engine(), echoed);
  AnalyticsReport::ToSdk(engine(), sent);
  AnalyticsReport::ToSdk(engine(), echoed);
  Show(ModeSelectionPanel, false);
  if (IsPlayPath) ShowMainPanels(true);
  else Show(shopPanel, true);
}

void MainMenuUI::OnBackLevels() {
  Report(engine(), "OnBackLevelsV");
  Show(LevelPanel, false);
  Show(ModeSelectionPanel, true);
}

void MainMenuUI::OnEXitGame() {
  PlayClick();
  ShowMainPanels(false);
  Show(quitPanel, true);
  StartSequence(ShowLoadingAd_Admob_With_Large_Banner_Exit());
  Report(engine(), "OnExitGameV");
}

void MainMenuUI::OnYesQuit() {
  // The app goes to the background and keeps running; the quit panel stays.
  engine().services().MoveTaskToBack();
  Report(engine(), "OnYesQuitV");
}

void MainMenuUI::OnNoQuit() {
  Report(engine(), "OnNoQuitV");
  PlayClick();
  ShowMainPanels(true);
  Show(quitPanel, false);
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideLargeBannerBackground();
}

void MainMenuUI::OnSetting() {
  PlayClick();
  Show(settingPanel, true);
  SetSettingImages();
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::HideSmallBanner();
  Report(engine(), "OnSettingV");
}

void MainMenuUI::crossSetting() {
  PlayClick();
  Show(settingPanel, false);
  StartSequence(ShowLoadingAd_Admob_Setting_Close());
  AdCalls::HideLargeBannerBackground();
  Report(engine(), "OnCrossSettingV");
}

// The sound-on image shows while sound is on; tapping it turns sound off.
void MainMenuUI::OnSoundOn() { SetAudioSwitch(&AudioSettings::SetSound, false); }
void MainMenuUI::OnSoundOff() { SetAudioSwitch(&AudioSettings::SetSound, true); }
void MainMenuUI::OnMusicOn() { SetAudioSwitch(&AudioSettings::SetMusic, false); }
void MainMenuUI::OnMusicOff() { SetAudioSwitch(&AudioSettings::SetMusic, true); }

void MainMenuUI::SetAudioSwitch(void (*set)(PrefStore&, bool), bool on) {
  PlayClick();
  set(engine().prefs(), on);
  ApplyAudioSettings();
}

void MainMenuUI::OnMouseSens() {
  if (Slider* s = slider.get()) engine().prefs().SetFloat(prefkeys::MouseSensitivity, s->value());
}

void MainMenuUI::On_In_App() {
  PlayClick();
  Show(StorePanel, true);
  if (PrimaryRewardedAds* unit = PrimaryRewardedAds::instance.get()) unit->CreateAndLoadRewardedAd();
}

void MainMenuUI::OnBackIAP_AD() {
  PlayClick();
  Show(StorePanel, false);
  StartSequence(ShowLoadingAd_Admob_Shop_Back());
}

void MainMenuUI::cross_In_App() {}

void MainMenuUI::OnPriva() {
  PlayClick();
  engine().services().OpenURL(privacyPolicyAddress);
  Report(engine(), "OnPrivacyPolicyV");
}

void MainMenuUI::OnMoreGames() {
  PlayClick();
  engine().services().OpenURL(developerPageAddress);
  Report(engine(), "OnMoreGamesV");
}

void MainMenuUI::OnRateUs() {
  Report(engine(), "OnRateUsV");
  PlayClick();
  engine().services().OpenURL(storeDetailsAddress + kOwnAppId);
}

void MainMenuUI::OnRateUsInGame() {
  Report(engine(), "OnRateUsExitV");
  PlayClick();
}

// The first start's session overlay is one full-screen tap that lets the player into the menu.
void MainMenuUI::OnTapToContinueSession() {
  PlayClick();
  Show(TapToContinueSession, false);
}

void MainMenuUI::OnCrossGameOne() { engine().services().OpenURL(storeDetailsAddress + kCrossGameOne); }
void MainMenuUI::OnCrossGameTwo() { engine().services().OpenURL(storeDetailsAddress + kCrossGameTwo); }

void MainMenuUI::UTM(std::string CossPromoPackageName) {
  engine().services().OpenURL(
      StoreLink::Tagged(storeDetailsAddress, CossPromoPackageName, engine().services().applicationIdentifier()));
}

void MainMenuUI::Get2000Coins() {
  AdCalls::ViewRewarded(kRewardFreeCoins);
  Report(engine(), "OnGet2000CoinsV");
}

// --- Ad breaks ---------------------------------------------------------------------------------

Sequence MainMenuUI::ShowLoadingAd_Admob_Without_Large_Banner_Play() {
  if (!ShowPlayAdInterstital) co_return;
  AdCalls::HideSmallBanner();
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(3);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.5);
  ShowLoadingCover(false);
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MainMenuUI::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back() {
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(1.5);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.125);
  ShowLoadingCover(false);
}

Sequence MainMenuUI::ShowLoadingAd_Admob_With_Large_Banner_Exit() {
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideSmallBanner();
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(3);
  AdCalls::Orvex_Admob();
  co_await WaitForRealSeconds(0.5);
  ShowLoadingCover(false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MainMenuUI::ShowLoadingAd_Admob_Setting_Close() {
  ShowLoadingCover(true);
  AdCalls::HideSmallBanner();
  AdCalls::HideLargeAdmobBanner();
  co_await WaitForRealSeconds(3);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.125);
  ShowLoadingCover(false);
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MainMenuUI::ShowLoadingAd_Admob_Shop_Back() {
  AdCalls::HideSmallBanner();
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(3);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.125);
  ShowLoadingCover(false);
  AdCalls::ShowSmallAdmobBanner();
}

// --- Helpers -----------------------------------------------------------------------------------

void MainMenuUI::PlayClick() {
  scene_refs::PlayClickOn(MainCamera, clickSound);
}

// Anything but a stored "on" counts as off here.
void MainMenuUI::ApplyAudioSettings() {
  const bool music = AudioSettings::Music(engine().prefs()).value_or(false);
  Show(musicOnImage, music);
  Show(musicOffImage, !music);
  Show(backGroundMusic, music);
  const bool sound = AudioSettings::Sound(engine().prefs()).value_or(false);
  Show(soundOnImage, sound);
  Show(soundOffImage, !sound);
  engine().audio().SetListenerVolume(AudioSettings::ListenerVolume(sound));
}

void MainMenuUI::SetSettingImages() {
  const bool music = AudioSettings::Music(engine().prefs()).value_or(false);
  Show(musicOnImage, music);
  Show(musicOffImage, !music);
  const bool sound = AudioSettings::Sound(engine().prefs()).value_or(false);
  Show(soundOnImage, sound);
  Show(soundOffImage, !sound);
}

void MainMenuUI::ShowMainPanels(bool shown) {
  Show(MainPanel1, shown);
  Show(MainPanel2, shown);
}

void MainMenuUI::ShowLoadingCover(bool shown) {
  if (shown)
    if (Text* text = LoadingAd_PanelText.get()) text->text = kLoadingAdText;
  Show(LoadingAd_Panel, shown);
}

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
