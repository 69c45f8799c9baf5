#include "menus/MainMenuUI.h"

#include <string>

#include "ads/AdCalls.h"
#include "ads/PrimaryRewardedAds.h"
#include "ads/RewarderAds.h"
#include "economy/WeaponData.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/PrefKeys.h"
#include "menus/LevelController.h"
#include "menus/StoreLink.h"
#include "platform/AppStatics.h"
#include "platform/Engine.h"

namespace ms {

Ref<MainMenuUI> MainMenuUI::instance;
bool MainMenuUI::hasShownUnlockAllLevels = false;

namespace {
const AppStatics::Reset resetMainMenuUI{[] {
  MainMenuUI::instance = nullptr;
  MainMenuUI::_TimeMode_PP = std::string(prefkeys::TimeMode);
  MainMenuUI::hasShownUnlockAllLevels = false;
}};

constexpr const char* kLoadingAdText = "Loading Ad";
// The game's own id, written into its links as a constant.
constexpr const char* kOwnAppId = "com.quillory.missionshooter";
constexpr const char* kCrossGameOne = "com.quillory.crossgame.one&utm_source=com.quillory.missionshooter";
constexpr const char* kCrossGameTwo = "com.quillory.crossgame.two&utm_source=com.quillory.missionshooter";

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void Report(Engine& engine, const char* baseName) { AnalyticsReport::Send(engine, baseName); }
}  // namespace

void MainMenuUI::Awake() {
  instance = this;
  RewarderAds::RegisterGrant(kFreeCoinsOption, this, &MainMenuUI::_Get2000Coins);
  RewarderAds::RegisterLoadingCover(LoadingAd_Panel.get());
}

void MainMenuUI::Start() {
  PrefStore& prefs = engine().prefs();
  ShowMainPanels(true);
  Show(NotEnoughCoinsPanel, false);
  engine().time().SetTargetFrameRate(kTargetFrameRate);
  if (WeaponData* store = weaponStore.get()) store->StartStore();
  if (prefs.GetInt(prefkeys::Oncer, 0) != -1) {
    prefs.SetInt(prefkeys::Music, 1);
    prefs.SetInt(prefkeys::Sound, 1);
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
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(prefkeys::Gold, prefs.GetInt(prefkeys::Gold, 0) + amount);
  RefreshCoinsText();
}

void MainMenuUI::_Get2000Coins() {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(prefkeys::Gold, prefs.GetInt(prefkeys::Gold, 0) + kFreeCoins);
  Show(collectionPanel, true);
  RefreshCoinsText();
}

void MainMenuUI::RefreshCoinsText() {
  const std::string gold = std::to_string(engine().prefs().GetInt(prefkeys::Gold, 0));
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
  engine().prefs().SetInt(_TimeMode_PP, 0);
  Report(engine(), "OnModeV");
  AnalyticsReport::Send(engine(), "OnModeSelecitonV", {{"mode", 1}}, SdkParameter{"mode", 1});
}

void MainMenuUI::OnMode2() {
  OpenModeList(true);
  engine().prefs().SetInt(_TimeMode_PP, 1);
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
void MainMenuUI::OnSoundOn() {
  PlayClick();
  engine().prefs().SetInt(prefkeys::Sound, 0);
  ApplyAudioSettings();
}

void MainMenuUI::OnSoundOff() {
  PlayClick();
  engine().prefs().SetInt(prefkeys::Sound, 1);
  ApplyAudioSettings();
}

void MainMenuUI::OnMusicOn() {
  PlayClick();
  engine().prefs().SetInt(prefkeys::Music, 0);
  ApplyAudioSettings();
}

void MainMenuUI::OnMusicOff() {
  PlayClick();
  engine().prefs().SetInt(prefkeys::Music, 1);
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
  AdCalls::ViewRewarded(kFreeCoinsOption);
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
  if (GameObject* camera = MainCamera.get())
    if (AudioSource* source = camera->GetComponent<AudioSource>()) source->PlayOneShot(clickSound);
}

void MainMenuUI::ApplyAudioSettings() {
  const bool music = engine().prefs().GetInt(prefkeys::Music, 0) == 1;
  Show(musicOnImage, music);
  Show(musicOffImage, !music);
  Show(backGroundMusic, music);
  const bool sound = engine().prefs().GetInt(prefkeys::Sound, 0) == 1;
  Show(soundOnImage, sound);
  Show(soundOffImage, !sound);
  engine().audio().SetListenerVolume(sound ? kSoundVolume : 0.0f);
}

void MainMenuUI::SetSettingImages() {
  const bool music = engine().prefs().GetInt(prefkeys::Music, 0) == 1;
  Show(musicOnImage, music);
  Show(musicOffImage, !music);
  const bool sound = engine().prefs().GetInt(prefkeys::Sound, 0) == 1;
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
      MakeHandler("GiveCoins", &MainMenuUI::GiveCoins),
      MakeHandler("_Get2000Coins", &MainMenuUI::_Get2000Coins),
      MakeHandler("RefreshCoinsText", &MainMenuUI::RefreshCoinsText),
      MakeHandler("ShowUnlockAllLevelsPopoup", &MainMenuUI::ShowUnlockAllLevelsPopoup),
      MakeHandler("ShowUnlockAllGunsPopoup", &MainMenuUI::ShowUnlockAllGunsPopoup),
      MakeHandler("ShowUnlockEverythingPopoup", &MainMenuUI::ShowUnlockEverythingPopoup),
      MakeHandler("_ShowSmallBanner", &MainMenuUI::_ShowSmallBanner),
      MakeHandler("OpenLink", &MainMenuUI::OpenLink),
      MakeHandler("OnPlay", &MainMenuUI::OnPlay),
      MakeHandler("OnShop", &MainMenuUI::OnShop),
      MakeHandler("OnMode1", &MainMenuUI::OnMode1),
      MakeHandler("OnMode2", &MainMenuUI::OnMode2),
      MakeHandler("ShowLevelSelection", &MainMenuUI::ShowLevelSelection),
      MakeHandler("OnProceedWeaponSelection", &MainMenuUI::OnProceedWeaponSelection),
      MakeHandler("OnBackGunshop", &MainMenuUI::OnBackGunshop),
      MakeHandler("OnBackModes", &MainMenuUI::OnBackModes),
      MakeHandler("OnBackLevels", &MainMenuUI::OnBackLevels),
      MakeHandler("OnEXitGame", &MainMenuUI::OnEXitGame),
      MakeHandler("OnYesQuit", &MainMenuUI::OnYesQuit),
      MakeHandler("OnNoQuit", &MainMenuUI::OnNoQuit),
      MakeHandler("OnSetting", &MainMenuUI::OnSetting),
      MakeHandler("crossSetting", &MainMenuUI::crossSetting),
      MakeHandler("OnSoundOn", &MainMenuUI::OnSoundOn),
      MakeHandler("OnSoundOff", &MainMenuUI::OnSoundOff),
      MakeHandler("OnMusicOn", &MainMenuUI::OnMusicOn),
      MakeHandler("OnMusicOff", &MainMenuUI::OnMusicOff),
      MakeHandler("OnMouseSens", &MainMenuUI::OnMouseSens),
      MakeHandler("On_In_App", &MainMenuUI::On_In_App),
      MakeHandler("OnBackIAP_AD", &MainMenuUI::OnBackIAP_AD),
      MakeHandler("cross_In_App", &MainMenuUI::cross_In_App),
      MakeHandler("OnPriva", &MainMenuUI::OnPriva),
      MakeHandler("OnMoreGames", &MainMenuUI::OnMoreGames),
      MakeHandler("OnRateUs", &MainMenuUI::OnRateUs),
      MakeHandler("OnRateUsInGame", &MainMenuUI::OnRateUsInGame),
      MakeHandler("OnTapToContinueSession", &MainMenuUI::OnTapToContinueSession),
      MakeHandler("OnCrossGameOne", &MainMenuUI::OnCrossGameOne),
      MakeHandler("OnCrossGameTwo", &MainMenuUI::OnCrossGameTwo),
      MakeHandler("UTM", &MainMenuUI::UTM),
      MakeHandler("Get2000Coins", &MainMenuUI::Get2000Coins),
      MakeHandler("ShowLoadingAd_Admob_Without_Large_Banner_Play", &MainMenuUI::ShowLoadingAd_Admob_Without_Large_Banner_Play),
      MakeHandler("ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back",
                  &MainMenuUI::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back),
      MakeHandler("ShowLoadingAd_Admob_With_Large_Banner_Exit", &MainMenuUI::ShowLoadingAd_Admob_With_Large_Banner_Exit),
      MakeHandler("ShowLoadingAd_Admob_Setting_Close", &MainMenuUI::ShowLoadingAd_Admob_Setting_Close),
      MakeHandler("ShowLoadingAd_Admob_Shop_Back", &MainMenuUI::ShowLoadingAd_Admob_Shop_Back),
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
