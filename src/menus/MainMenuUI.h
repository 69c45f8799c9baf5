#pragma once
// The main menu: the two main panels, the play path (mode choice, then the level list), the shop
// path, settings, the quit dialog, outbound links, the free-coins offer, and the ad breaks that the
// menu puts between screens. Other screens reach its panels and coin operations through `instance`.
// Its work is done by the plain classes it holds, by what they do: the panels, the settings, the
// links, the coins and the ad breaks.

#include <memory>
#include <string>
#include <vector>

#include "foundation/PrefKeys.h"
#include "menus/MenuAdBreaks.h"
#include "menus/MenuCoins.h"
#include "menus/MenuLinks.h"
#include "menus/MenuPanels.h"
#include "menus/MenuSettings.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/ui/Widgets.h"

namespace ms {

class WeaponData;

class MainMenuUI final : public Component {
 public:
  static PerEngine<Ref<MainMenuUI>> instance;
  // The store key of the play mode, which Progress reads and writes.
  static inline const std::string _TimeMode_PP{prefkeys::TimeMode};
  // The first opening of the level list in a run leaves the unlock-all-levels offer alone.
  static PerEngine<bool> hasShownUnlockAllLevels;

  static constexpr int kTargetFrameRate = 30;
  static constexpr float kDefaultMouseSensitivity = 0.35f;
  // The time scale while the app is in the background: near 0, so game-time waits stretch.
  static constexpr float kBackgroundTimeScale = 0.00001f;

  // --- Wired by the scene -------------------------------------------------------------------
  Ref<GameObject> MainPanel1;
  Ref<GameObject> MainPanel2;
  Ref<GameObject> ModeSelectionPanel;
  Ref<GameObject> LevelPanel;
  Ref<GameObject> shopPanel;   // the weapon store's panel
  Ref<GameObject> StorePanel;  // the rewarded-ad store's panel
  Ref<GameObject> settingPanel;
  Ref<GameObject> quitPanel;
  Ref<GameObject> collectionPanel;
  Ref<GameObject> TapToContinueSession;
  Ref<GameObject> NotEnoughCoinsPanel;
  Ref<GameObject> LoadingAd_Panel;
  Ref<Text> LoadingAd_PanelText;
  Ref<GameObject> UnlockAllGunsCanvas;
  Ref<GameObject> UnlockAllLevelsCanvas;

  Ref<GameObject> soundOnImage;
  Ref<GameObject> soundOffImage;
  Ref<GameObject> musicOnImage;
  Ref<GameObject> musicOffImage;
  Ref<GameObject> backGroundMusic;
  Ref<GameObject> SoundAndMusic;
  Ref<Slider> slider;

  Ref<GameObject> MainCamera;  // its audio source plays clickSound
  std::shared_ptr<AudioClip> clickSound;
  std::vector<Ref<Text>> coinsTexts;
  Ref<WeaponData> weaponStore;

  // Link settings of the build.
  std::string storeDetailsAddress;  // followed by an application id
  std::string developerPageAddress;
  std::string privacyPolicyAddress;

  // --- State --------------------------------------------------------------------------------
  bool IsPlayPath = false;
  bool ShowPlayAdInterstital = true;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

  // --- Called by other screens --------------------------------------------------------------
  void GiveCoins(int amount);
  // The free-coins reward: 2000 gold, the collection panel, fresh labels.
  void _Get2000Coins();
  void RefreshCoinsText();
  void ShowUnlockAllLevelsPopoup(bool can);
  void ShowUnlockAllGunsPopoup(bool can);
  void ShowUnlockEverythingPopoup(bool can);
  void _ShowSmallBanner();
  void OpenLink(std::string url);

  // --- Buttons ------------------------------------------------------------------------------
  void OnPlay();
  void OnShop();
  void OnMode1();
  void OnMode2();
  void ShowLevelSelection();
  void OnProceedWeaponSelection();
  void OnBackGunshop();
  void OnBackModes();
  void OnBackLevels();
  void OnEXitGame();
  void OnYesQuit();
  void OnNoQuit();
  void OnSetting();
  void crossSetting();
  void OnSoundOn();
  void OnSoundOff();
  void OnMusicOn();
  void OnMusicOff();
  void OnMouseSens();
  void On_In_App();
  void OnBackIAP_AD();
  void cross_In_App();
  void OnPriva();
  void OnMoreGames();
  void OnRateUs();
  void OnRateUsInGame();
  void OnTapToContinueSession();
  void OnCrossGameOne();
  void OnCrossGameTwo();
  void UTM(std::string CossPromoPackageName);
  void Get2000Coins();

  // --- Ad breaks ----------------------------------------------------------------------------
  Sequence ShowLoadingAd_Admob_Without_Large_Banner_Play();
  // Started by the weapon store's back button.
  Sequence ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Exit();
  Sequence ShowLoadingAd_Admob_Setting_Close();
  Sequence ShowLoadingAd_Admob_Shop_Back();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  // Hands the stores, a layer below, what their buttons do to the menu's screens.
  void FillStoreHooks();
  void PlayClick();
  void ApplyAudioSettings();
  void ShowMainPanels(bool shown);

  friend class MenuAdBreaks;
  friend class MenuCoins;
  friend class MenuLinks;
  friend class MenuPanels;
  friend class MenuSettings;

  MenuPanels panels_{*this};
  MenuSettings settings_{*this};
  MenuLinks links_{*this};
  MenuCoins coins_{*this};
  MenuAdBreaks adBreaks_{*this};
};

}  // namespace ms
