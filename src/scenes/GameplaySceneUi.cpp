#include <string>

#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::gameplay {

namespace {
constexpr int kRateStars = 5;
constexpr Vector2 kWideButton{340, 64};
constexpr Vector2 kButton{260, 60};

// A button at its place in its parent, with its words.
GameObject& Placed(Engine& engine, Button& button, Vector2 at, Vector2 size, std::string words) {
  PlaceAt(button.gameObject(), at, size);
  Caption(engine, button.gameObject(), std::move(words));
  return button.gameObject();
}

// A label at its place in its parent.
Text& Placed(Text& label, Vector2 at, Vector2 size, int fontSize) {
  PlaceAt(label.gameObject(), at, size);
  label.fontSize = fontSize;
  return label;
}

GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return MakePanel(engine, std::move(name), parent, shown);
}

// A popup or cover: nothing behind it can be tapped while it shows.
GameObject& BlockingPanel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return MakePanel(engine, std::move(name), parent, shown, true);
}

// A button no field names, so it is named after its handler and argument.
template <class... Bound>
Button& HandlerButton(Engine& engine, GameObject* parent, GameplayControl& control, const std::string& handler,
                      void (GameplayControl::*method)(Bound...), Bound... args) {
  std::string name = handler;
  if constexpr (sizeof...(Bound) > 0) name += "(" + ((std::to_string(args)) + ...) + ")";
  return MakeButton(engine, name, parent, "GameplayControl." + handler, BindHandler(&control, method, args...));
}

// A Home or Restart button: the navigation handler, then the report of the screen it sits on.
Button& NavigationButton(Engine& engine, GameObject* parent, GameplayControl& control, const std::string& handler,
                         void (GameplayControl::*method)(), const std::string& report,
                         void (GameplayControl::*reportMethod)()) {
  Button& button = HandlerButton(engine, parent, control, handler, method);
  button.onClick.AddListener("GameplayControl." + report, BindHandler(&control, reportMethod));
  return button;
}

// Where a Home or Restart button of a screen stands, what it says and the report it sends.
struct WayOut {
  Vector2 at;
  const char* words;
  const char* report;
  void (GameplayControl::*reportMethod)();
};

// The Home and Restart buttons of the win, pause or lose screen.
void HomeAndRestart(Engine& engine, GameObject* parent, GameplayControl& control, Vector2 size, const WayOut& home,
                    const WayOut& restart) {
  Placed(engine,
         NavigationButton(engine, parent, control, "OnMainMenu", &GameplayControl::OnMainMenu, home.report,
                          home.reportMethod),
         home.at, size, home.words);
  Placed(engine,
         NavigationButton(engine, parent, control, "OnRestart", &GameplayControl::OnRestart, restart.report,
                          restart.reportMethod),
         restart.at, size, restart.words);
}

void BuildGameplayCanvas(Engine& engine, GameplayControl& control, TimeModeManager& clock) {
  Canvas& canvas = MakeCanvas(engine, "GameplayCanvas", 0);
  GameObject* root = &canvas.gameObject();
  control.GameplayCanvas = &canvas;
  // The minimap top left, the mission's texts along the top, the kills and pause top right.
  control.MiniMap = &Panel(engine, "MiniMap", root, true);
  Span(*control.MiniMap, {0.01f, 0.7f}, {0.17f, 0.98f});
  // All under the top banner's strip.
  control.objective = &Placed(MakeLabel(engine, "objective", root, "Kill the Terrorists"), {0.5f, 0.89f}, {640, 40}, 28);
  control.levelObject = &Placed(MakeLabel(engine, "levelObject", root, "Mission"), {0.5f, 0.84f}, {640, 36}, 24);
  control.numberEnemies = &Placed(MakeLabel(engine, "numberEnemies", root, "0 / 0"), {0.83f, 0.86f}, {180, 40}, 28);
  clock.Timer = &Placed(MakeLabel(engine, "Timer", root, "00:00:00"), {0.5f, 0.79f}, {240, 36}, 26);
  Placed(engine, HandlerButton(engine, root, control, "OnPause", &GameplayControl::OnPause), {0.955f, 0.85f}, {90, 64},
         "II");
}

void BuildWinCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "WinCanvas", 10);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  BlockPressesBehind(*root);  // the mission's own buttons lie behind the result screens
  control.WinCanvas = &canvas;

  // The panel fills the screen where it comes to rest (the controller slides it in from the
  // side): the title, the score and the gold, then the buttons, which grow in after it.
  GameObject& winPanel = Panel(engine, "WinPanel", root, true);
  control.WinPanel = winPanel.GetComponent<RectTransform>();
  Title(engine, winPanel, "MISSION COMPLETE");
  Placed(MakeLabel(engine, "ScoreHeading", &winPanel, "Score"), {0.4f, 0.72f}, {220, 44}, 28);
  control.scoreText = &Placed(MakeLabel(engine, "scoreText", &winPanel, "0"), {0.58f, 0.72f}, {220, 44}, 32);
  Placed(MakeLabel(engine, "GoldHeading", &winPanel, "Gold"), {0.4f, 0.64f}, {220, 40}, 26);
  control.totalGoldText = &Placed(MakeLabel(engine, "totalGoldText", &winPanel, "0"), {0.58f, 0.64f}, {220, 40}, 28);
  GameObject& buttons = UiObject(engine, "WinPanelButtons", &winPanel);
  Span(buttons, {0.1f, 0.05f}, {0.9f, 0.5f});
  control.WinPanelButtons = buttons.GetComponent<RectTransform>();
  control.DoubleRewardButton = &Placed(engine,
                                       MakeButton(engine, "DoubleRewardButton", &buttons, "GameplayControl.Get2xReward",
                                                  BindHandler(&control, &GameplayControl::Get2xReward)),
                                       {0.3f, 0.8f}, kWideButton, "Double reward (ad)");
  Placed(engine, HandlerButton(engine, &buttons, control, "GiftGun", &GameplayControl::GiftGun), {0.7f, 0.8f},
         kWideButton, "Gift gun");
  Placed(engine, HandlerButton(engine, &buttons, control, "OnWinNext", &GameplayControl::OnWinNext), {0.5f, 0.48f},
         kWideButton, "NEXT MISSION");
  HomeAndRestart(engine, &buttons, control, kButton, {{0.3f, 0.16f}, "Main menu", "Win_Home", &GameplayControl::Win_Home},
                 {{0.7f, 0.16f}, "Restart", "Win_Restart", &GameplayControl::Win_Restart});

  // The bonus strips between the gold and the buttons.
  GameObject& extraGold = Panel(engine, "ExtraGoldBar", root, false);
  Span(extraGold, {0.3f, 0.53f}, {0.7f, 0.6f});
  control.ExtraGoldBar = &extraGold;
  control.extraGoldText = &MakeLabel(engine, "extraGoldText", &extraGold);
  FillParent(control.extraGoldText->gameObject());
  GameObject& received = Panel(engine, "DoubleRewardRecievedPanel", root, false);
  Span(received, {0.3f, 0.53f}, {0.7f, 0.6f});
  control.DoubleRewardRecievedPanel = &received;
  control.doubleRewardPanelText = &MakeLabel(engine, "doubleRewardPanelText", &received);
  FillParent(control.doubleRewardPanelText->gameObject());

  // The first mission's hint, a strip under the title that stays clear of the result,
  // under the popups.
  control.tutorial = &Panel(engine, "tutorial", root, false);
  PlaceAt(*control.tutorial, {0.5f, 0.8f}, {700, 40});
  Caption(engine, *control.tutorial, "Drag to look around, tap to fire", 24);

  GameObject& giftGun = BlockingPanel(engine, "GiftGunPanel", root, false);
  control.GiftGunPanel = &giftGun;
  Title(engine, giftGun, "A gift gun for you!");
  Placed(engine, HandlerButton(engine, &giftGun, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 1),
         {0.38f, 0.42f}, kButton, "Equip it");
  Placed(engine, HandlerButton(engine, &giftGun, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 0),
         {0.62f, 0.42f}, kButton, "No, thanks");

  GameObject& rate = BlockingPanel(engine, "CustomRateUsPanel", root, false);
  control.CustomRateUsPanel = &rate;
  Title(engine, rate, "Enjoying the game? Rate us");
  for (int stars = 1; stars <= kRateStars; ++stars)
    Placed(engine, HandlerButton(engine, &rate, control, "CustomRate", &GameplayControl::CustomRate, stars),
           {0.5f + 0.11f * static_cast<float>(stars - 3), 0.5f}, {120, 110},
           std::to_string(stars) + (stars == 1 ? " star" : " stars"));
  control.CustomRateUsPanelThanks = &Panel(engine, "CustomRateUsPanelThanks", root, false);
  Title(engine, *control.CustomRateUsPanelThanks, "Thank you!");

  root->SetActive(false);  // shown once the mission is under way
}

void BuildPauseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "PauseCanvas", 20);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  BlockPressesBehind(*root);
  control.PauseCanvas = &canvas;
  // The mission dimmed behind; the way back into it in the middle; the settings on the left;
  // links at the bottom.
  Panel(engine, "Backdrop", root, true).GetComponent<Image>()->color = Color{0.04f, 0.05f, 0.08f, 0.85f};
  Title(engine, *root, "PAUSED");
  Placed(engine, HandlerButton(engine, root, control, "OnResume", &GameplayControl::OnResume), {0.5f, 0.66f},
         kWideButton, "RESUME");
  HomeAndRestart(engine, root, control, kWideButton,
                 {{0.5f, 0.42f}, "Main menu", "Pause_Home", &GameplayControl::Pause_Home},
                 {{0.5f, 0.54f}, "Restart", "Pause_Restart", &GameplayControl::Pause_Restart});
  // Each settings icon is the one shown in its state, and pressing it flips the setting; the two
  // of a setting share a place.
  const auto icon = [&](const char* name, const char* handler, void (GameplayControl::*method)(), float y,
                        const char* words) {
    return &Placed(engine,
                   MakeButton(engine, name, root, std::string("GameplayControl.") + handler, BindHandler(&control, method)),
                   {0.16f, y}, {240, 56}, words);
  };
  control.soundOn = icon("soundOn", "SoundOn", &GameplayControl::SoundOn, 0.62f, "Sound: on");
  control.soundOff = icon("soundOff", "SoundOff", &GameplayControl::SoundOff, 0.62f, "Sound: off");
  control.musicOn = icon("musicOn", "MusicOn", &GameplayControl::MusicOn, 0.52f, "Music: on");
  control.musicOff = icon("musicOff", "MusicOff", &GameplayControl::MusicOff, 0.52f, "Music: off");
  GameObject& autoFire = UiObject(engine, "autoFire", root);
  PlaceAt(autoFire, {0.16f, 0.42f}, {240, 48});
  Caption(engine, autoFire, "Auto fire");
  Toggle& toggle = autoFire.AddComponent<Toggle>();
  toggle.onValueChanged.AddListener("GameplayControl.OnAutoFire",
                                    [call = BindHandler(&control, &GameplayControl::OnAutoFire)](bool) { call(); });
  control.autoFire = &toggle;
  Placed(MakeLabel(engine, "SensitivityLabel", root, "Look sensitivity"), {0.5f, 0.3f}, {500, 36}, 24);
  GameObject& sliderObject = UiObject(engine, "mouseSlider", root);
  PlaceAt(sliderObject, {0.5f, 0.23f}, {520, 36});
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 1;
  slider.onValueChanged.AddListener(
      "GameplayControl.OnMouseSensitivity",
      [call = BindHandler(&control, &GameplayControl::OnMouseSensitivity)](float) { call(); });
  control.mouseSlider = &slider;
  Placed(engine, HandlerButton(engine, root, control, "OnMoreGames", &GameplayControl::OnMoreGames), {0.84f, 0.08f},
         kButton, "More games");
  root->SetActive(false);
}

void BuildLoseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "LoseCanvas", 10);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  BlockPressesBehind(*root);
  control.LoseCanvas = &canvas;
  Title(engine, *root, "MISSION FAILED");
  control.SkipLevelButton = &MakeButton(engine, "SkipLevelButton", root, "GameplayControl.SkipLevel",
                                        BindHandler(&control, &GameplayControl::SkipLevel));
  Placed(engine, *control.SkipLevelButton, {0.5f, 0.58f}, kWideButton, "Skip this mission (ad)");
  HomeAndRestart(engine, root, control, kButton, {{0.62f, 0.4f}, "Main menu", "Lose_Home", &GameplayControl::Lose_Home},
                 {{0.38f, 0.4f}, "Try again", "Lose_Restart", &GameplayControl::Lose_Restart});
  root->SetActive(false);
}

// Covers and panels drawn above every screen: the fade, the loading covers, the congratulations
// and the tap-to-continue overlays.
void BuildOverlayCanvas(Engine& engine, GameplayControl& control) {
  GameObject* root = &MakeCanvas(engine, "OverlayCanvas", 30).gameObject();
  GameObject& fade = UiObject(engine, "BlackImage", root);
  FillParent(fade);
  Image& black = fade.AddComponent<Image>();
  black.color = Color::Black();
  control.BlackImage = &black;
  control.loadingPanel = &BlockingPanel(engine, "loadingPanel", root, true);
  Caption(engine, *control.loadingPanel, "Loading...", 40);
  GameObject& adCover = BlockingPanel(engine, "LoadingAd_Panel", root, false);
  control.LoadingAd_Panel = &adCover;
  control.LoadingAd_PanelText =
      &Placed(MakeLabel(engine, "LoadingAd_PanelText", &adCover, "Loading Ad"), {0.5f, 0.5f}, {700, 80}, 36);
  control.CongradulationsPanel = &Panel(engine, "CongradulationsPanel", root, false);
  Caption(engine, *control.CongradulationsPanel, "Congratulations!", 48);
  // Each overlay is one full-screen tap: a see-through button over the backdrop, saying where
  // the tap leads.
  const auto overlay = [&](const char* name, const std::string& handler, void (GameplayControl::*method)(),
                           const char* where) {
    GameObject& panel = BlockingPanel(engine, name, root, false);
    Title(engine, panel, where);
    GameObject& tap = HandlerButton(engine, &panel, control, handler, method).gameObject();
    FillParent(tap);
    ClearBackdrop(tap);
    Caption(engine, tap, "Tap to continue", 40);
    return &panel;
  };
  control.TapToContinueNext =
      overlay("TapToContinueNext", "TapToContinue_Next", &GameplayControl::TapToContinue_Next, "On to the next mission");
  control.TapToContinueHome =
      overlay("TapToContinueHome", "TapToContinue_Home", &GameplayControl::TapToContinue_Home, "Back to the menu");
  control.TapToContinueRestart = overlay("TapToContinueRestart", "TapToContinue_Restart",
                                         &GameplayControl::TapToContinue_Restart, "The mission again");
}
}  // namespace

void BuildGameplayUi(Engine& engine, GameplayControl& control, TimeModeManager& clock) {
  BuildGameplayCanvas(engine, control, clock);
  BuildWinCanvas(engine, control);
  BuildPauseCanvas(engine, control);
  BuildLoseCanvas(engine, control);
  BuildOverlayCanvas(engine, control);
}

}  // namespace ms::scenes::gameplay
