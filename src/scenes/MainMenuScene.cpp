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
#include "scenes/LinkSettings.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes {

namespace {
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
// The menu's common places, in canvas units of the 1280 by 720 reference screen and fractions of it.
constexpr Vector2 kMenuButton{360, 68};
constexpr Vector2 kSideButton{250, 56};
constexpr Vector2 kSmallButton{180, 56};
constexpr Vector2 kBottomButton{180, 48};
constexpr Vector2 kBackCorner{0.09f, 0.92f};
constexpr Vector2 kGoldLabel{160, 40};
constexpr Vector2 kLevelButton{140, 130};
constexpr int kLevelColumns = 5;
constexpr Vector2 kArrow{110, 56};
// The cross promotion can stay up over the menu's screens: their buttons keep clear of its column
// on the right.
constexpr float kPromotionColumnLeft = 0.75f;

void BuildMainPanels(Engine& engine, GameObject* root, MainMenuUI& menu) {
  const auto button = [&](GameObject* parent, const char* handler, void (MainMenuUI::*method)(), const char* words) {
    GameObject& object = HandlerButton(engine, parent, menu, "MainMenuUI", handler, method).gameObject();
    Caption(engine, object, words);
    return &object;
  };
  // The play column in the middle, the rewards on the left, the links on the right and the other
  // games along the bottom.
  GameObject& one = Panel(engine, "MainPanel1", root, true);
  menu.MainPanel1 = &one;
  Title(engine, one, "MISSION SHOOTER");
  Stack({button(&one, "OnPlay", &MainMenuUI::OnPlay, "PLAY"), button(&one, "OnShop", &MainMenuUI::OnShop, "Weapons"),
         button(&one, "OnSetting", &MainMenuUI::OnSetting, "Settings"),
         button(&one, "OnEXitGame", &MainMenuUI::OnEXitGame, "Quit")},
        {0.5f, 0.66f}, {0, -0.12f}, kMenuButton);
  Stack({button(&one, "Get2000Coins", &MainMenuUI::Get2000Coins, "Free 2000 coins"),
         button(&one, "On_In_App", &MainMenuUI::On_In_App, "Rewards store")},
        {0.13f, 0.66f}, {0, -0.11f}, kSideButton);
  GameObject& two = Panel(engine, "MainPanel2", root, true);
  ClearBackdrop(two);
  menu.MainPanel2 = &two;
  Stack({button(&two, "OnMoreGames", &MainMenuUI::OnMoreGames, "More games"),
         button(&two, "OnRateUs", &MainMenuUI::OnRateUs, "Rate us"),
         button(&two, "OnRateUsInGame", &MainMenuUI::OnRateUsInGame, "Rate in game"),
         button(&two, "OnPriva", &MainMenuUI::OnPriva, "Privacy policy")},
        {0.87f, 0.66f}, {0, -0.11f}, kSideButton);
  GameObject& utm =
      HandlerButton(engine, &two, menu, "MainMenuUI", "UTM", &MainMenuUI::UTM, std::string(kCrossGameOne)).gameObject();
  Caption(engine, utm, "Visit One");
  // The armory strip takes the middle of the bottom row.
  Stack({button(&two, "OnCrossGameOne", &MainMenuUI::OnCrossGameOne, "Game One"),
         button(&two, "OnCrossGameTwo", &MainMenuUI::OnCrossGameTwo, "Game Two")},
        {0.13f, 0.08f}, {0.17f, 0}, kBottomButton);
  PlaceAt(utm, {0.7f, 0.08f}, kBottomButton);
  // The coins each panel shows, top left under the gold, each after its heading.
  for (int i = 0; i < kCoinLabels; ++i) {
    GameObject* panel = i == 0 ? &one : &two;
    const float y = 0.83f - 0.07f * static_cast<float>(i);
    Text& heading = MakeLabel(engine, "CoinsHeading", panel, "Coins");
    heading.fontSize = 22;
    PlaceAt(heading.gameObject(), {0.05f, y}, {110, 40});
    Text& coins = MakeLabel(engine, Indexed("coinsTexts", i), panel, "0");
    PlaceAt(coins.gameObject(), {0.15f, y}, kGoldLabel);
    menu.coinsTexts.emplace_back(&coins);
  }
}

// One list: its chapters of level buttons, each with its image, and a lock on every level after
// the first whose overlay offers to unlock all levels.
void BuildList(Engine& engine, GameObject& listRoot, LevelController& list, int chapters, const std::string& chapterField,
               std::vector<Ref<GameObject>>& chapterRefs, const std::string& handler, void (LevelController::*open)(int),
               const std::string& lockField, std::vector<Ref<GameObject>>& lockRefs, const std::string& imageField,
               std::vector<Ref<Image>>& imageRefs) {
  // A chapter is a grid of its levels above the arrows; each level's picture above its
  // number, and its lock over the whole button so a tap on a locked level reaches the lock.
  constexpr int rows = (kLevelsPerChapter + kLevelColumns - 1) / kLevelColumns;
  for (int c = 0; c < chapters; ++c) {
    GameObject& chapter = UiObject(engine, Indexed(chapterField, c), &listRoot);
    Span(chapter, {0.03f, 0.14f}, {kPromotionColumnLeft - 0.01f, 0.8f});
    Span(Caption(engine, chapter, "Chapter " + std::to_string(c + 1), 26).gameObject(), {0, 0.9f}, {1, 1});
    chapterRefs.emplace_back(&chapter);
    for (int level = c * kLevelsPerChapter + 1; level <= (c + 1) * kLevelsPerChapter; ++level) {
      Button& button = HandlerButton(engine, &chapter, list, "LevelController", handler, open, level);
      GameObject* levelButton = &button.gameObject();
      const int slot = level - 1 - c * kLevelsPerChapter;
      PlaceAt(*levelButton,
              {(static_cast<float>(slot % kLevelColumns) + 0.5f) / kLevelColumns,
               0.9f * (1 - (static_cast<float>(slot / kLevelColumns) + 0.5f) / rows)},
              kLevelButton);
      GameObject& picture = UiObject(engine, Indexed(imageField, level - 1), levelButton);
      Span(picture, {0.1f, 0.32f}, {0.9f, 0.92f});
      imageRefs.emplace_back(&picture.AddComponent<Image>());
      Span(Caption(engine, *levelButton, "Level " + std::to_string(level)).gameObject(), {0, 0}, {1, 0.32f});
      if (level > 1) {
        GameObject& lock = MakeButton(engine, Indexed(lockField, level - 2), levelButton, "LevelController.LevelLocked",
                                      BindHandler(&list, &LevelController::LevelLocked))
                               .gameObject();
        // See-through, so the level's number shows under it.
        FillParent(lock);
        lock.GetComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 0.6f};
        Span(Caption(engine, lock, "LOCKED").gameObject(), {0, 0.32f}, {1, 1});
        lockRefs.emplace_back(&lock);
      }
    }
  }
}

// A chapter arrow at the side of the list it turns.
GameObject& Arrow(Engine& engine, GameObject* parent, const char* name, const char* handler, bool left,
                  LevelController& list, void (LevelController::*method)()) {
  GameObject& arrow =
      MakeButton(engine, name, parent, std::string("LevelController.") + handler, BindHandler(&list, method)).gameObject();
  PlaceAt(arrow, {left ? 0.3f : 0.7f, 0.08f}, kArrow);
  Caption(engine, arrow, left ? "<" : ">", 48);
  return arrow;
}

void BuildLevelPanel(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list) {
  GameObject& levelPanel = Panel(engine, "LevelPanel", root, false);
  menu.LevelPanel = &levelPanel;
  // Back to the modes top left; back to the weapons bottom left.
  GameObject& back =
      HandlerButton(engine, &levelPanel, menu, "MainMenuUI", "OnBackLevels", &MainMenuUI::OnBackLevels).gameObject();
  PlaceAt(back, kBackCorner, kSmallButton);
  Caption(engine, back, "Back");
  GameObject& selection = Panel(engine, "LevelSelectionPanel", &levelPanel, true);
  ClearBackdrop(selection);
  list.LevelSelectionPanel = &selection;
  GameObject& weapons =
      HandlerButton(engine, &selection, list, "LevelController", "OnBackLevel", &LevelController::OnBackLevel).gameObject();
  PlaceAt(weapons, {0.1f, 0.05f}, {220, 48});
  Caption(engine, weapons, "Change weapon");

  GameObject& classic = UiObject(engine, "ClassicLevels", &selection);
  FillParent(classic);
  Title(engine, classic, "Classic missions");
  list.ClassicLevels = &classic;
  list.leftButton = &Arrow(engine, &classic, "leftButton", "OnLeft", true, list, &LevelController::OnLeft);
  list.rightButton = &Arrow(engine, &classic, "rightButton", "OnRight", false, list, &LevelController::OnRight);
  BuildList(engine, classic, list, kClassicChapters, "CLASSIC_CHAPTERS", list.CLASSIC_CHAPTERS, "OpenClassicLevel",
            &LevelController::OpenClassicLevel, "locks", list.locks, "LevelsImages", list.LevelsImages);

  GameObject& timeTrial = UiObject(engine, "TimeTrialLevels", &selection);
  FillParent(timeTrial);
  Title(engine, timeTrial, "Time trial");
  list.TimeTrialLevels = &timeTrial;
  list.TimeTrialLeftButton = &Arrow(engine, &timeTrial, "TimeTrialLeftButton", "TimeTrialLeftButton", true, list,
                                     &LevelController::OnLeftTimeTrial);
  list.TimeTrialRightButton =
      &Arrow(engine, &timeTrial, "TimeTrialRightButton", "TimeTrialRightButton", false, list,
             &LevelController::OnRightTimeTrial);
  BuildList(engine, timeTrial, list, kTimeTrialChapters, "TIME_TRIAL_CHAPTERS", list.TIME_TRIAL_CHAPTERS,
            "OnTimeTrialLevel", &LevelController::OnTimeTrialLevel, "TimeTrialLocks", list.TimeTrialLocks,
            "TimeTrialLevelsImages", list.TimeTrialLevelsImages);
  timeTrial.SetActive(false);
}

void BuildSettings(Engine& engine, GameObject* root, MainMenuUI& menu) {
  GameObject& panel = BlockingPanel(engine, "settingPanel", root, false);
  menu.settingPanel = &panel;
  // Each image is the one shown in its state; the button on it flips the setting.
  Title(engine, panel, "Settings");
  // A state's image and the other state's stand in the same place; only one of them shows.
  const auto image = [&](const char* name, const char* handler, void (MainMenuUI::*method)(), float x,
                         const char* words) {
    GameObject& object = Panel(engine, name, &panel, true);
    PlaceAt(object, {x, 0.62f}, {260, 72});
    GameObject& flip = HandlerButton(engine, &object, menu, "MainMenuUI", handler, method).gameObject();
    FillParent(flip);
    Caption(engine, flip, words);
    return &object;
  };
  menu.soundOnImage = image("soundOnImage", "OnSoundOn", &MainMenuUI::OnSoundOn, 0.38f, "Sound: on");
  menu.soundOffImage = image("soundOffImage", "OnSoundOff", &MainMenuUI::OnSoundOff, 0.38f, "Sound: off");
  menu.musicOnImage = image("musicOnImage", "OnMusicOn", &MainMenuUI::OnMusicOn, 0.62f, "Music: on");
  menu.musicOffImage = image("musicOffImage", "OnMusicOff", &MainMenuUI::OnMusicOff, 0.62f, "Music: off");
  PlaceAt(MakeLabel(engine, "SensitivityLabel", &panel, "Look sensitivity").gameObject(), {0.5f, 0.46f}, {500, 40});
  GameObject& sliderObject = UiObject(engine, "slider", &panel);
  PlaceAt(sliderObject, {0.5f, 0.38f}, {520, 40});
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.minValue = 0.1f;
  slider.maxValue = 1;
  slider.onValueChanged.AddListener("MainMenuUI.OnMouseSens",
                                    [call = BindHandler(&menu, &MainMenuUI::OnMouseSens)](float) { call(); });
  menu.slider = &slider;
  GameObject& close =
      HandlerButton(engine, &panel, menu, "MainMenuUI", "crossSetting", &MainMenuUI::crossSetting).gameObject();
  PlaceAt(close, {0.5f, 0.2f}, kMenuButton);
  Caption(engine, close, "Close");
}

void BuildDialogs(Engine& engine, GameObject* root, MainMenuUI& menu) {
  GameObject& modes = Panel(engine, "ModeSelectionPanel", root, false);
  menu.ModeSelectionPanel = &modes;
  const auto button = [&](GameObject& panel, const char* handler, void (MainMenuUI::*method)(), Vector2 at,
                          Vector2 size, const char* words) {
    GameObject& object = HandlerButton(engine, &panel, menu, "MainMenuUI", handler, method).gameObject();
    PlaceAt(object, at, size);
    Caption(engine, object, words);
  };
  Title(engine, modes, "Choose a mode");
  button(modes, "OnMode1", &MainMenuUI::OnMode1, {0.5f, 0.6f}, kMenuButton, "Classic missions");
  button(modes, "OnMode2", &MainMenuUI::OnMode2, {0.5f, 0.46f}, kMenuButton, "Time trial");
  button(modes, "OnBackModes", &MainMenuUI::OnBackModes, kBackCorner, kSmallButton, "Back");

  // The weapon store fills this panel; Proceed and Back lead on from it.
  GameObject& shop = Panel(engine, "shopPanel", root, false);
  menu.shopPanel = &shop;
  button(shop, "OnProceedWeaponSelection", &MainMenuUI::OnProceedWeaponSelection, {0.86f, 0.06f}, {220, 52},
         "Proceed");
  button(shop, "OnBackGunshop", &MainMenuUI::OnBackGunshop, {0.12f, 0.06f}, {220, 52}, "Main menu");

  GameObject& store = BlockingPanel(engine, "StorePanel", root, false);
  menu.StorePanel = &store;
  Title(engine, store, "Rewards store");
  button(store, "OnBackIAP_AD", &MainMenuUI::OnBackIAP_AD, kBackCorner, kSmallButton, "Back");
  button(store, "cross_In_App", &MainMenuUI::cross_In_App, {0.88f, 0.06f}, kSmallButton, "Close");

  GameObject& quit = BlockingPanel(engine, "quitPanel", root, false);
  menu.quitPanel = &quit;
  PlaceAt(MakeLabel(engine, "Question", &quit, "Quit the game?").gameObject(), {0.5f, 0.6f}, {600, 60});
  button(quit, "OnYesQuit", &MainMenuUI::OnYesQuit, {0.38f, 0.44f}, kSmallButton, "Yes");
  button(quit, "OnNoQuit", &MainMenuUI::OnNoQuit, {0.62f, 0.44f}, kSmallButton, "No");

  // The free coins' note, a strip under the title that leaves the menu in reach.
  menu.collectionPanel = &Panel(engine, "collectionPanel", root, false);
  PlaceAt(*menu.collectionPanel, {0.5f, 0.815f}, {520, 30});
  Caption(engine, *menu.collectionPanel, "Coins collected!", 22);
  menu.NotEnoughCoinsPanel = &Panel(engine, "NotEnoughCoinsPanel", root, false);
  Title(engine, *menu.NotEnoughCoinsPanel, "Not enough coins");
}

void BuildOfferCanvases(Engine& engine, MainMenuUI& menu) {
  GameObject& guns = MakeCanvas(engine, "UnlockAllGunsCanvas", 40).gameObject();
  guns.SetActive(false);
  menu.UnlockAllGunsCanvas = &guns;
  GameObject& levels = MakeCanvas(engine, "UnlockAllLevelsCanvas", 40).gameObject();
  levels.SetActive(false);
  menu.UnlockAllLevelsCanvas = &levels;
}

// The covers in front of every other panel of the menu, so none of its buttons can be tapped
// through them: the loading covers and the session overlay.
void BuildCovers(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list) {
  list.loadingPanel = &BlockingPanel(engine, "loadingPanel", root, false);
  Caption(engine, *list.loadingPanel, "Loading...", 40);
  GameObject& adCover = BlockingPanel(engine, "LoadingAd_Panel", root, false);
  menu.LoadingAd_Panel = &adCover;
  menu.LoadingAd_PanelText = &MakeLabel(engine, "LoadingAd_PanelText", &adCover, "Loading Ad");
  PlaceAt(menu.LoadingAd_PanelText->gameObject(), {0.5f, 0.5f}, {700, 80});
  // The session overlay holds the menu behind it until its full-screen button is tapped.
  GameObject& session = BlockingPanel(engine, "TapToContinueSession", root, false);
  menu.TapToContinueSession = &session;
  GameObject& tap =
      HandlerButton(engine, &session, menu, "MainMenuUI", "OnTapToContinueSession", &MainMenuUI::OnTapToContinueSession)
          .gameObject();
  Title(engine, session, "Welcome back, soldier");
  FillParent(tap);
  ClearBackdrop(tap);
  Caption(engine, tap, "Tap to continue", 40);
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

// The menu always draws at the native resolution.
void BuildQuality(Engine& engine) {
  engine.CreateObject("QualitySettingsAdjuster").AddComponent<QualitySettingsAdjuster>().thisSceneType =
      SceneType::Mainmenu;
}

// The menu types out its tips one after the other, along the bottom of the main screen and under
// every popup.
void BuildTips(Engine& engine, GameObject* root) {
  Text& tips = MakeLabel(engine, "Tips", root);
  tips.fontSize = 20;
  PlaceAt(tips.gameObject(), {0.5f, 0.025f}, {1100, 30});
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
  // Made before every popup, so that no button of theirs can be tapped through one.
  GameObject& promotion = Panel(engine, "CrossPromotionPanel", root, false);
  ClearBackdrop(promotion);
  GameObject& armoryStrip = Panel(engine, "mainS", root, true);
  BuildTips(engine, root);
  BuildDialogs(engine, root, menu);
  BuildLevelPanel(engine, root, menu, list);
  BuildSettings(engine, root, menu);
  menu::BuildCrossPromotionAndSharing(engine, promotion, menu, links);
  BuildOfferCanvases(engine, menu);
  menu::BuildWeaponStore(engine, menu);
  menu::BuildArmory(engine, menu, armoryStrip);
  menu::BuildRewardedStore(engine, menu);
  BuildQuality(engine);
  BuildCovers(engine, root, menu, list);
  BuildRewardedAdObjects(engine);
}

}  // namespace ms::scenes
