#include "scenes/MainMenuScene.h"

#include <string>

#include "economy/UpdateGold.h"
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
using menu::kBackButton;
using menu::kBackCorner;
using menu::Indexed;
using menu::BlockingPanel;
using menu::Panel;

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
constexpr Vector2 kBottomButton{180, 48};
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
  // The armory strip takes the middle of the bottom row; the links add the last button of the row.
  Stack({button(&two, "OnCrossGameOne", &MainMenuUI::OnCrossGameOne, "Game One"),
         button(&two, "OnCrossGameTwo", &MainMenuUI::OnCrossGameTwo, "Game Two")},
        {0.13f, 0.1f}, {0.17f, 0}, kBottomButton);
  PlaceAt(utm, {0.7f, 0.1f}, kBottomButton);
}

void BuildSettings(Engine& engine, GameObject* root, MainMenuUI& menu) {
  GameObject& panel = BlockingPanel(engine, "settingPanel", root, false);
  menu.settingPanel = &panel;
  // On a card in the middle, clear of the large banner's corner: the two switches, the
  // sensitivity and the way out.
  GameObject& card = MakeCard(engine, panel, {0.27f, 0.12f}, {0.73f, 0.88f});
  Title(engine, card, "Settings");
  // Each image is the one shown in its state, and the button on it flips the setting; a state's
  // image and the other state's stand in the same place.
  const auto image = [&](const char* name, const char* handler, void (MainMenuUI::*method)(), float x,
                         const char* words) {
    GameObject& object = Panel(engine, name, &card, true);
    PlaceAt(object, {x, 0.68f}, {240, 64});
    GameObject& flip = HandlerButton(engine, &object, menu, "MainMenuUI", handler, method).gameObject();
    FillParent(flip);
    Caption(engine, flip, words);
    return &object;
  };
  menu.soundOnImage = image("soundOnImage", "OnSoundOn", &MainMenuUI::OnSoundOn, 0.28f, "Sound: on");
  menu.soundOffImage = image("soundOffImage", "OnSoundOff", &MainMenuUI::OnSoundOff, 0.28f, "Sound: off");
  menu.musicOnImage = image("musicOnImage", "OnMusicOn", &MainMenuUI::OnMusicOn, 0.72f, "Music: on");
  menu.musicOffImage = image("musicOffImage", "OnMusicOff", &MainMenuUI::OnMusicOff, 0.72f, "Music: off");
  PlaceAt(MakeLabel(engine, "SensitivityLabel", &card, "Look sensitivity").gameObject(), {0.5f, 0.5f}, {460, 40});
  GameObject& sliderObject = UiObject(engine, "slider", &card);
  PlaceAt(sliderObject, {0.5f, 0.4f}, {460, 40});
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.minValue = 0.1f;
  slider.maxValue = 1;
  slider.onValueChanged.AddListener("MainMenuUI.OnMouseSens",
                                    [call = BindHandler(&menu, &MainMenuUI::OnMouseSens)](float) { call(); });
  menu.slider = &slider;
  GameObject& close =
      HandlerButton(engine, &card, menu, "MainMenuUI", "crossSetting", &MainMenuUI::crossSetting).gameObject();
  PlaceAt(close, {0.5f, 0.15f}, {300, 64});
  Caption(engine, close, "Close");
}

// A popup's button that only closes it, as its panel was wired in the scene.
void CloseButton(Engine& engine, const char* name, GameObject& parent, GameObject& popup, Vector2 at,
                 const char* words) {
  Button& close = MakeButton(engine, name, &parent, popup.name() + ".SetActive(false)",
                             [popup = Ref<GameObject>(&popup)] {
                               if (popup) popup->SetActive(false);
                             });
  PlaceAt(close.gameObject(), at, {220, 60});
  Caption(engine, close.gameObject(), words);
}

// A button of the menu at its place, with its words.
void MenuButton(Engine& engine, MainMenuUI& menu, GameObject& panel, const char* handler, void (MainMenuUI::*method)(),
                Vector2 at, Vector2 size, const char* words) {
  GameObject& object = HandlerButton(engine, &panel, menu, "MainMenuUI", handler, method).gameObject();
  PlaceAt(object, at, size);
  Caption(engine, object, words);
}

// The screens the play and shop paths lead through: the mode choice and the weapon store's panel.
void BuildScreens(Engine& engine, GameObject* root, MainMenuUI& menu) {
  GameObject& modes = Panel(engine, "ModeSelectionPanel", root, false);
  menu.ModeSelectionPanel = &modes;
  const auto button = [&](GameObject& panel, const char* handler, void (MainMenuUI::*method)(), Vector2 at,
                          Vector2 size, const char* words) { MenuButton(engine, menu, panel, handler, method, at, size, words); };
  const auto note = [&](GameObject& panel, const char* name, Vector2 at, const char* words) {
    Text& label = MakeLabel(engine, name, &panel, words);
    label.fontSize = 20;
    label.color = kDimWordsColour;
    PlaceAt(label.gameObject(), at, {520, 30});
  };
  Title(engine, modes, "Choose a mode");
  button(modes, "OnMode1", &MainMenuUI::OnMode1, {0.5f, 0.58f}, kMenuButton, "Classic missions");
  note(modes, "ClassicNote", {0.5f, 0.5f}, "Clear the missions one after the other");
  button(modes, "OnMode2", &MainMenuUI::OnMode2, {0.5f, 0.39f}, kMenuButton, "Time trial");
  note(modes, "TimeTrialNote", {0.5f, 0.31f}, "Beat each mission before its clock runs out");
  button(modes, "OnBackModes", &MainMenuUI::OnBackModes, kBackCorner, kBackButton, "Back");

  // The weapon store fills this panel; Proceed and Back lead on from it.
  GameObject& shop = Panel(engine, "shopPanel", root, false);
  menu.shopPanel = &shop;
  button(shop, "OnProceedWeaponSelection", &MainMenuUI::OnProceedWeaponSelection, {0.86f, 0.1f}, {220, 52},
         "Proceed");
  button(shop, "OnBackGunshop", &MainMenuUI::OnBackGunshop, {0.12f, 0.1f}, {220, 52}, "Main menu");
}

// The popups of the menu, in front of its screens: the rewards store, the quit question, the free
// coins' note and the shortage of gold.
void BuildPopups(Engine& engine, GameObject* root, MainMenuUI& menu) {
  const auto button = [&](GameObject& panel, const char* handler, void (MainMenuUI::*method)(), Vector2 at,
                          Vector2 size, const char* words) { MenuButton(engine, menu, panel, handler, method, at, size, words); };
  // The rewards store covers the whole menu; its back button is its one way out.
  GameObject& store = BlockingPanel(engine, "StorePanel", root, false);
  MakeOpaque(store);
  menu.StorePanel = &store;
  Title(engine, store, "Rewards store");
  button(store, "OnBackIAP_AD", &MainMenuUI::OnBackIAP_AD, kBackCorner, kBackButton, "Back");

  GameObject& quit = BlockingPanel(engine, "quitPanel", root, false);
  menu.quitPanel = &quit;
  GameObject& quitCard = MakeCard(engine, quit, {0.3f, 0.3f}, {0.7f, 0.7f});
  PlaceAt(MakeLabel(engine, "Question", &quitCard, "Quit the game?").gameObject(), {0.5f, 0.7f}, {460, 60});
  button(quitCard, "OnYesQuit", &MainMenuUI::OnYesQuit, {0.27f, 0.3f}, kBackButton, "Yes");
  button(quitCard, "OnNoQuit", &MainMenuUI::OnNoQuit, {0.73f, 0.3f}, kBackButton, "No");

  // The free coins' note under the rewards on the left, with the gold they came to.
  GameObject& collected = Panel(engine, "collectionPanel", root, false);
  MakeOpaque(collected);
  menu.collectionPanel = &collected;
  PlaceAt(collected, {0.13f, 0.3f}, {250, 90});
  Span(Caption(engine, collected, "Coins collected!", 22).gameObject(), {0, 0.5f}, {1, 1});
  Text& coins = MakeLabel(engine, Indexed("coinsTexts", 0), &collected, "0");
  PlaceAt(coins.gameObject(), {0.62f, 0.27f}, {110, 40});
  CaptionLeftOf(engine, coins, "Gold");
  menu.coinsTexts.emplace_back(&coins);

  // Shown by the weapon store when the gold falls short; its button puts it away.
  GameObject& shortOfGold = BlockingPanel(engine, "NotEnoughCoinsPanel", root, false);
  menu.NotEnoughCoinsPanel = &shortOfGold;
  GameObject& shortCard = MakeCard(engine, shortOfGold, {0.28f, 0.3f}, {0.72f, 0.72f});
  Title(engine, shortCard, "Not enough coins");
  Text& advice = MakeLabel(engine, "Advice", &shortCard, "Win missions or visit the rewards store");
  advice.fontSize = 22;
  PlaceAt(advice.gameObject(), {0.5f, 0.55f}, {520, 40});
  CloseButton(engine, "NotEnoughCoinsPanelButton", shortCard, shortOfGold, {0.5f, 0.22f}, "OK");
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
// through them: the loading covers and the session overlay. Each hides the menu behind it.
void BuildCovers(Engine& engine, GameObject* root, MainMenuUI& menu, LevelController& list) {
  list.loadingPanel = &BlockingPanel(engine, "loadingPanel", root, false);
  MakeOpaque(*list.loadingPanel);
  Caption(engine, *list.loadingPanel, "Loading...", 40);
  GameObject& adCover = BlockingPanel(engine, "LoadingAd_Panel", root, false);
  MakeOpaque(adCover);
  menu.LoadingAd_Panel = &adCover;
  menu.LoadingAd_PanelText = &MakeLabel(engine, "LoadingAd_PanelText", &adCover, "Loading Ad");
  PlaceAt(menu.LoadingAd_PanelText->gameObject(), {0.5f, 0.5f}, {700, 80});
  // The session overlay greets the first menu start after the store was empty and holds the menu
  // behind it until its full-screen button is tapped.
  GameObject& session = BlockingPanel(engine, "TapToContinueSession", root, false);
  MakeOpaque(session);
  menu.TapToContinueSession = &session;
  GameObject& tap =
      HandlerButton(engine, &session, menu, "MainMenuUI", "OnTapToContinueSession", &MainMenuUI::OnTapToContinueSession)
          .gameObject();
  Title(engine, session, "Welcome, soldier");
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
  // Clips are named after the field that plays them, as scene objects are.
  const auto click = std::make_shared<AudioClip>(AudioClip{"clickSound"});
  menu.MainCamera = &camera;
  menu.clickSound = click;
  list.cam = &camera;
  camera.AddAlias("cam");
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

// The menu types out its tips one after the other on a strip along the bottom, under every popup,
// headed so that it reads as a tip and not as a caption of the buttons above it.
void BuildTips(Engine& engine, GameObject* root) {
  GameObject& strip = UiObject(engine, "TipsStrip", root);
  Span(strip, {0, 0}, {1, 0.055f});
  strip.AddComponent<Image>().color = Color{0.05f, 0.07f, 0.1f, 0.5f};
  Text& heading = MakeLabel(engine, "TipsHeading", &strip, "TIP");
  heading.fontSize = 18;
  heading.color = kAccentColour;
  Span(heading.gameObject(), {0.25f, 0}, {0.32f, 1});
  Text& tips = MakeLabel(engine, "Tips", &strip);
  tips.fontSize = 20;
  Span(tips.gameObject(), {0.32f, 0}, {0.75f, 1});
  tips.gameObject().AddComponent<TextArray>();
  tips.gameObject().AddAlias("textComp");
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
  // Made before every popup, so that no button of theirs can be tapped through one; part of the
  // main screen, so it leaves with it rather than stand over the other screens.
  GameObject& promotion = Panel(engine, "CrossPromotionPanel", menu.MainPanel1.get(), false);
  ClearBackdrop(promotion);
  BuildScreens(engine, root, menu);
  menu::BuildLevelPanel(engine, root, menu, list);
  // In front of the screens it stays up over, behind every popup.
  GameObject& armoryStrip = Panel(engine, "mainS", root, true);
  BuildTips(engine, root);
  BuildPopups(engine, root, menu);
  BuildSettings(engine, root, menu);
  menu::BuildCrossPromotionAndSharing(engine, promotion, menu, links);
  BuildOfferCanvases(engine, menu);
  UpdateGold& goldLabels = menu::BuildWeaponStore(engine, menu);
  menu::BuildArmory(engine, menu, armoryStrip);
  menu::BuildRewardedStore(engine, menu, goldLabels);
  BuildQuality(engine);
  BuildCovers(engine, root, menu, list);
  BuildRewardedAdObjects(engine);
}

}  // namespace ms::scenes
