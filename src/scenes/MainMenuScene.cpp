#include "scenes/MainMenuScene.h"

#include <string>

#include "foundation/MissionModes.h"
#include "level/CameraShake.h"
#include "level/PlayerSpawn.h"
#include "level/QualitySettingsAdjuster.h"
#include "level/TextArray.h"
#include "menus/LevelController.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"
#include "scenes/AdObjects.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/LinkSettings.h"
#include "scenes/MainMenuSceneParts.h"

namespace ms::scenes {

namespace {
using gameplay::MakeButton;
using gameplay::MakeCanvas;
using gameplay::MakeLabel;
using gameplay::UiObject;
using menu::HandlerButton;
using menu::Indexed;
using menu::BlockingPanel;
using menu::Panel;

constexpr int kLevelsPerChapter = LevelController::kLevelsPerChapter;
constexpr int kClassicChapters = kClassicMissions / kLevelsPerChapter;
constexpr int kTimeTrialChapters = kTimeTrialMissions / kLevelsPerChapter;
constexpr int kCoinLabels = 2;
// The backdrop camera's hand-held drift: a slow sway and a faint tremble.
constexpr float kDriftRadius = 0.15f;
constexpr float kDriftSpeed = 0.2f;
constexpr float kTrembleRadius = 0.02f;
constexpr float kTrembleSpeed = 1;
constexpr const char* kPlayerTemplate = "Player/Soldier";
constexpr Vector3 kPlayerStand{-1.5f, -1, 5};  // in front of the camera, left of the panels
constexpr const char* kCrossGameOne = "com.quillory.crossgame.one";

void BuildMainPanels(Engine& engine, GameObject* root, MainMenuUI& menu) {
  const auto button = [&](GameObject* parent, const char* handler, void (MainMenuUI::*method)()) {
    HandlerButton(engine, parent, menu, "MainMenuUI", handler, method);
  };
  GameObject& one = Panel(engine, "MainPanel1", root, true);
  menu.MainPanel1 = &one;
  button(&one, "OnPlay", &MainMenuUI::OnPlay);
  button(&one, "OnShop", &MainMenuUI::OnShop);
  button(&one, "OnSetting", &MainMenuUI::OnSetting);
  button(&one, "OnEXitGame", &MainMenuUI::OnEXitGame);
  button(&one, "Get2000Coins", &MainMenuUI::Get2000Coins);
  button(&one, "On_In_App", &MainMenuUI::On_In_App);
  GameObject& two = Panel(engine, "MainPanel2", root, true);
  menu.MainPanel2 = &two;
  button(&two, "OnMoreGames", &MainMenuUI::OnMoreGames);
  button(&two, "OnRateUs", &MainMenuUI::OnRateUs);
  button(&two, "OnRateUsInGame", &MainMenuUI::OnRateUsInGame);
  button(&two, "OnPriva", &MainMenuUI::OnPriva);
  button(&two, "OnCrossGameOne", &MainMenuUI::OnCrossGameOne);
  button(&two, "OnCrossGameTwo", &MainMenuUI::OnCrossGameTwo);
  HandlerButton(engine, &two, menu, "MainMenuUI", "UTM", &MainMenuUI::UTM, std::string(kCrossGameOne));
  for (int i = 0; i < kCoinLabels; ++i)
    menu.coinsTexts.emplace_back(&MakeLabel(engine, Indexed("coinsTexts", i), i == 0 ? &one : &two, "0"));
}

// One list: its chapters of level buttons, each with its image, and a lock on every level after
// the first whose overlay offers to unlock all levels.
void BuildList(Engine& engine, GameObject& listRoot, LevelController& list, int chapters, const std::string& chapterField,
               std::vector<Ref<GameObject>>& chapterRefs, const std::string& handler, void (LevelController::*open)(int),
               const std::string& lockField, std::vector<Ref<GameObject>>& lockRefs, const std::string& imageField,
               std::vector<Ref<Image>>& imageRefs) {
  for (int c = 0; c < chapters; ++c) {
    GameObject& chapter = UiObject(engine, Indexed(chapterField, c), &listRoot);
    chapterRefs.emplace_back(&chapter);
    for (int level = c * kLevelsPerChapter + 1; level <= (c + 1) * kLevelsPerChapter; ++level) {
      Button& button = HandlerButton(engine, &chapter, list, "LevelController", handler, open, level);
      GameObject* levelButton = &button.gameObject();
      imageRefs.emplace_back(&UiObject(engine, Indexed(imageField, level - 1), levelButton).AddComponent<Image>());
      if (level > 1)
        lockRefs.emplace_back(&MakeButton(engine, Indexed(lockField, level - 2), levelButton,
                                          "LevelController.LevelLocked",
                                          BindHandler(&list, &LevelController::LevelLocked))
                                   .gameObject());
    }
  }
}

GameObject& Arrow(Engine& engine, GameObject* parent, const char* name, LevelController& list,
                  void (LevelController::*method)()) {
  return MakeButton(engine, name, parent, std::string("LevelController.") + name, BindHandler(&list, method))
      .gameObject();
}

void BuildLevelPanel(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list) {
  GameObject& levelPanel = Panel(engine, "LevelPanel", root, false);
  menu.LevelPanel = &levelPanel;
  HandlerButton(engine, &levelPanel, menu, "MainMenuUI", "OnBackLevels", &MainMenuUI::OnBackLevels);
  GameObject& selection = Panel(engine, "LevelSelectionPanel", &levelPanel, true);
  list.LevelSelectionPanel = &selection;
  HandlerButton(engine, &selection, list, "LevelController", "OnBackLevel", &LevelController::OnBackLevel);

  GameObject& classic = UiObject(engine, "ClassicLevels", &selection);
  list.ClassicLevels = &classic;
  list.leftButton = &MakeButton(engine, "leftButton", &classic, "LevelController.OnLeft",
                                BindHandler(&list, &LevelController::OnLeft)).gameObject();
  list.rightButton = &MakeButton(engine, "rightButton", &classic, "LevelController.OnRight",
                                 BindHandler(&list, &LevelController::OnRight)).gameObject();
  BuildList(engine, classic, list, kClassicChapters, "CLASSIC_CHAPTERS", list.CLASSIC_CHAPTERS, "OpenClassicLevel",
            &LevelController::OpenClassicLevel, "locks", list.locks, "LevelsImages", list.LevelsImages);

  GameObject& timeTrial = UiObject(engine, "TimeTrialLevels", &selection);
  list.TimeTrialLevels = &timeTrial;
  list.TimeTrialLeftButton = &Arrow(engine, &timeTrial, "TimeTrialLeftButton", list, &LevelController::OnLeftTimeTrial);
  list.TimeTrialRightButton =
      &Arrow(engine, &timeTrial, "TimeTrialRightButton", list, &LevelController::OnRightTimeTrial);
  BuildList(engine, timeTrial, list, kTimeTrialChapters, "TIME_TRIAL_CHAPTERS", list.TIME_TRIAL_CHAPTERS,
            "OnTimeTrialLevel", &LevelController::OnTimeTrialLevel, "TimeTrialLocks", list.TimeTrialLocks,
            "TimeTrialLevelsImages", list.TimeTrialLevelsImages);
  timeTrial.SetActive(false);
}

void BuildSettings(Engine& engine, GameObject* root, MainMenuUI& menu) {
  GameObject& panel = BlockingPanel(engine, "settingPanel", root, false);
  menu.settingPanel = &panel;
  // Each image is the one shown in its state; the button on it flips the setting.
  const auto image = [&](const char* name, const char* handler, void (MainMenuUI::*method)()) {
    GameObject& object = Panel(engine, name, &panel, true);
    HandlerButton(engine, &object, menu, "MainMenuUI", handler, method);
    return &object;
  };
  menu.soundOnImage = image("soundOnImage", "OnSoundOn", &MainMenuUI::OnSoundOn);
  menu.soundOffImage = image("soundOffImage", "OnSoundOff", &MainMenuUI::OnSoundOff);
  menu.musicOnImage = image("musicOnImage", "OnMusicOn", &MainMenuUI::OnMusicOn);
  menu.musicOffImage = image("musicOffImage", "OnMusicOff", &MainMenuUI::OnMusicOff);
  Slider& slider = UiObject(engine, "slider", &panel).AddComponent<Slider>();
  slider.minValue = 0.1f;
  slider.maxValue = 1;
  slider.onValueChanged.AddListener("MainMenuUI.OnMouseSens",
                                    [call = BindHandler(&menu, &MainMenuUI::OnMouseSens)](float) { call(); });
  menu.slider = &slider;
  HandlerButton(engine, &panel, menu, "MainMenuUI", "crossSetting", &MainMenuUI::crossSetting);
}

void BuildDialogs(Engine& engine, GameObject* root, MainMenuUI& menu) {
  GameObject& modes = Panel(engine, "ModeSelectionPanel", root, false);
  menu.ModeSelectionPanel = &modes;
  HandlerButton(engine, &modes, menu, "MainMenuUI", "OnMode1", &MainMenuUI::OnMode1);
  HandlerButton(engine, &modes, menu, "MainMenuUI", "OnMode2", &MainMenuUI::OnMode2);
  HandlerButton(engine, &modes, menu, "MainMenuUI", "OnBackModes", &MainMenuUI::OnBackModes);

  // The weapon store fills this panel; Proceed and Back lead on from it.
  GameObject& shop = Panel(engine, "shopPanel", root, false);
  menu.shopPanel = &shop;
  HandlerButton(engine, &shop, menu, "MainMenuUI", "OnProceedWeaponSelection", &MainMenuUI::OnProceedWeaponSelection);
  HandlerButton(engine, &shop, menu, "MainMenuUI", "OnBackGunshop", &MainMenuUI::OnBackGunshop);

  GameObject& store = BlockingPanel(engine, "StorePanel", root, false);
  menu.StorePanel = &store;
  HandlerButton(engine, &store, menu, "MainMenuUI", "OnBackIAP_AD", &MainMenuUI::OnBackIAP_AD);
  HandlerButton(engine, &store, menu, "MainMenuUI", "cross_In_App", &MainMenuUI::cross_In_App);

  GameObject& quit = BlockingPanel(engine, "quitPanel", root, false);
  menu.quitPanel = &quit;
  HandlerButton(engine, &quit, menu, "MainMenuUI", "OnYesQuit", &MainMenuUI::OnYesQuit);
  HandlerButton(engine, &quit, menu, "MainMenuUI", "OnNoQuit", &MainMenuUI::OnNoQuit);

  menu.collectionPanel = &Panel(engine, "collectionPanel", root, false);
  // The session overlay holds the menu behind it until its full-screen button is tapped.
  GameObject& session = BlockingPanel(engine, "TapToContinueSession", root, false);
  menu.TapToContinueSession = &session;
  gameplay::FillParent(
      HandlerButton(engine, &session, menu, "MainMenuUI", "OnTapToContinueSession", &MainMenuUI::OnTapToContinueSession)
          .gameObject());
  menu.NotEnoughCoinsPanel = &Panel(engine, "NotEnoughCoinsPanel", root, false);
}

void BuildOverlays(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list) {
  list.loadingPanel = &BlockingPanel(engine, "loadingPanel", root, false);
  GameObject& adCover = BlockingPanel(engine, "LoadingAd_Panel", root, false);
  menu.LoadingAd_Panel = &adCover;
  menu.LoadingAd_PanelText = &MakeLabel(engine, "LoadingAd_PanelText", &adCover, "Loading Ad");
  GameObject& guns = MakeCanvas(engine, "UnlockAllGunsCanvas", 40).gameObject();
  guns.SetActive(false);
  menu.UnlockAllGunsCanvas = &guns;
  GameObject& levels = MakeCanvas(engine, "UnlockAllLevelsCanvas", 40).gameObject();
  levels.SetActive(false);
  menu.UnlockAllLevelsCanvas = &levels;
}

void BuildCameraAndAudio(Engine& engine, MainMenuUI& menu, LevelController& list) {
  GameObject& camera = engine.CreateObject("MainCamera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  // The backdrop drifts a little, as if the camera were held by hand.
  CameraShake& drift = camera.AddComponent<CameraShake>();
  drift.bigRadius = kDriftRadius;
  drift.bigSpeed = kDriftSpeed;
  drift.smallRadius = kTrembleRadius;
  drift.smallSpeed = kTrembleSpeed;
  AudioSource& clicks = camera.AddComponent<AudioSource>();
  clicks.playOnAwake = false;
  const auto click = std::make_shared<AudioClip>(AudioClip{"click"});
  menu.MainCamera = &camera;
  menu.clickSound = click;
  list.cam = &camera;
  list.clickSound = click;

  GameObject& audio = engine.CreateObject("SoundAndMusic");
  menu.SoundAndMusic = &audio;
  GameObject& music = engine.CreateObject("backGroundMusic", &audio);
  AudioSource& source = music.AddComponent<AudioSource>();
  source.clip = std::make_shared<AudioClip>(AudioClip{"MenuMusic"});
  source.loop = true;
  menu.backGroundMusic = &music;
}

// The player's soldier on the backdrop, made from its template where the spawn point stands,
// facing the camera.
void BuildBackdropSoldier(Engine& engine) {
  engine.resources().RegisterTemplate(kPlayerTemplate, [](Engine& e, GameObject* parent) -> GameObject& {
    GameObject& soldier = e.CreateObject("Soldier", parent);
    e.CreateObject("SoldierModel", &soldier);
    return soldier;
  });
  GameObject& spot = engine.CreateObject("PlayerSpawn");
  spot.transform().localPosition = kPlayerStand;
  spot.transform().localRotation = Quaternion::Euler(0, 180, 0);
  spot.AddComponent<PlayerSpawn>().player = kPlayerTemplate;
}

// The menu always draws at the native resolution, and types out its tips one after the other.
void BuildQualityAndTips(Engine& engine, GameObject* root) {
  engine.CreateObject("QualitySettingsAdjuster").AddComponent<QualitySettingsAdjuster>().thisSceneType =
      SceneType::Mainmenu;
  Text& tips = MakeLabel(engine, "Tips", root);
  tips.gameObject().AddComponent<TextArray>();
}
}  // namespace

void BuildMainMenuScene(Engine& engine) {
  const LinkSettings links = LinkSettings::Load(engine.resources());
  engine.renderSettings().fog = false;  // the menu's backdrop is clear, whatever a mission left

  // The controllers wake after the whole scene is built, so they find their references wired.
  GameObject& menuObject = engine.CreateObject("MainMenuUI");
  MainMenuUI& menu = menuObject.AddComponent<MainMenuUI>();
  menu.storeDetailsAddress = links.storeDetailsPrefix;
  menu.developerPageAddress = links.developerPage;
  menu.privacyPolicyAddress = links.privacyPolicy;
  GameObject& listObject = engine.CreateObject("LevelController");
  LevelController& list = listObject.AddComponent<LevelController>();
  auto blink = std::make_shared<Material>();
  blink->name = "BlinkMaterial";
  list.BlinkMaterial = blink;

  BuildCameraAndAudio(engine, menu, list);
  BuildBackdropSoldier(engine);
  GameObject* root = &MakeCanvas(engine, "MainMenuCanvas", 0).gameObject();
  BuildMainPanels(engine, root, menu);
  BuildDialogs(engine, root, menu);
  BuildLevelPanel(engine, root, menu, list);
  BuildSettings(engine, root, menu);
  menu::BuildCrossPromotionAndSharing(engine, root, menu, links);
  BuildOverlays(engine, root, menu, list);
  menu::BuildWeaponStore(engine, menu);
  menu::BuildArmory(engine, menu);
  menu::BuildRewardedStore(engine, menu);
  BuildQualityAndTips(engine, root);
  BuildRewardedAdObjects(engine);
}

}  // namespace ms::scenes
