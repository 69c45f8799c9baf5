#include <string>

#include "economy/LoadoutWeaponName.h"
#include "mission/GameplayControl.h"
#include "mission/LoseReason.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::gameplay {

namespace {
constexpr int kRateStars = 5;
constexpr Vector2 kWideButton{340, 64};
constexpr Vector2 kResultButton{300, 64};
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

// A result or pause screen: hidden until the mission shows it, and in front of the mission's own
// buttons, which no press reaches while it shows.
Canvas& ScreenCanvas(Engine& engine, std::string name, int sortingOrder) {
  Canvas& canvas = MakeCanvas(engine, std::move(name), sortingOrder);
  canvas.SetEnabled(false);
  BlockPressesBehind(canvas.gameObject());
  return canvas;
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
  control.numberEnemies = &Placed(MakeLabel(engine, "numberEnemies", root, "0 / 0"), {0.85f, 0.86f}, {120, 40}, 28);
  CaptionLeftOf(engine, *control.numberEnemies, "Kills").color = Color::White();
  clock.Timer = &Placed(MakeLabel(engine, "Timer", root, "00:00:00"), {0.54f, 0.78f}, {150, 36}, 26);
  CaptionLeftOf(engine, *clock.Timer, "Time left").color = Color::White();
  Placed(engine, HandlerButton(engine, root, control, "OnPause", &GameplayControl::OnPause), {0.955f, 0.85f}, {90, 64},
         "II");
}

// A line of the win screen: a value after its caption, both centred about `x`.
Text& WinLine(Engine& engine, GameObject& panel, const char* name, const char* caption, float y, int fontSize) {
  Text& value = Placed(MakeLabel(engine, name, &panel, "0"), {0.56f, y}, {120, 44}, fontSize);
  CaptionLeftOf(engine, value, caption, 24);
  return value;
}

void BuildWinCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = ScreenCanvas(engine, "WinCanvas", 10);
  GameObject* root = &canvas.gameObject();
  control.WinCanvas = &canvas;

  // The panel fills the screen where it comes to rest (the controller slides it in from the
  // side): the title, the gold the mission brought and the gold now held, then the buttons, which
  // grow in after it. They keep left of the large banner's corner.
  GameObject& winPanel = Panel(engine, "WinPanel", root, true);
  control.WinPanel = winPanel.GetComponent<RectTransform>();
  Title(engine, winPanel, "MISSION COMPLETE");
  control.scoreText = &WinLine(engine, winPanel, "scoreText", "Gold earned", 0.72f, 32);
  control.totalGoldText = &WinLine(engine, winPanel, "totalGoldText", "Your gold", 0.65f, 28);
  GameObject& buttons = UiObject(engine, "WinPanelButtons", &winPanel);
  Span(buttons, {0.1f, 0.05f}, {0.74f, 0.48f});
  control.WinPanelButtons = buttons.GetComponent<RectTransform>();
  control.DoubleRewardButton = &Placed(engine,
                                       MakeButton(engine, "DoubleRewardButton", &buttons, "GameplayControl.Get2xReward",
                                                  BindHandler(&control, &GameplayControl::Get2xReward)),
                                       {0.28f, 0.8f}, kResultButton, "Double reward (ad)");
  Placed(engine, HandlerButton(engine, &buttons, control, "GiftGun", &GameplayControl::GiftGun), {0.72f, 0.8f},
         kResultButton, "Gift gun");
  Placed(engine, HandlerButton(engine, &buttons, control, "OnWinNext", &GameplayControl::OnWinNext), {0.5f, 0.48f},
         kWideButton, "NEXT MISSION");
  HomeAndRestart(engine, &buttons, control, kButton, {{0.28f, 0.16f}, "Main menu", "Win_Home", &GameplayControl::Win_Home},
                 {{0.72f, 0.16f}, "Restart", "Win_Restart", &GameplayControl::Win_Restart});

  // The double reward's sum on a strip under the gold, and what it added beside the gold.
  GameObject& extraGold = Panel(engine, "ExtraGoldBar", root, false);
  MakeOpaque(extraGold);
  Span(extraGold, {0.3f, 0.555f}, {0.7f, 0.61f});
  control.ExtraGoldBar = &extraGold;
  Span(MakeLabel(engine, "ExtraGoldCaption", &extraGold, "Double reward").gameObject(), {0, 0}, {0.45f, 1});
  control.extraGoldText = &MakeLabel(engine, "extraGoldText", &extraGold);
  Span(control.extraGoldText->gameObject(), {0.45f, 0}, {1, 1});
  GameObject& received = Panel(engine, "DoubleRewardRecievedPanel", root, false);
  ClearBackdrop(received);
  PlaceAt(received, {0.75f, 0.65f}, {200, 44});
  control.DoubleRewardRecievedPanel = &received;
  control.doubleRewardPanelText = &MakeLabel(engine, "doubleRewardPanelText", &received);
  control.doubleRewardPanelText->color = kAccentColour;
  Span(control.doubleRewardPanelText->gameObject(), {0, 0}, {0.55f, 1});
  Span(MakeLabel(engine, "ReceivedCaption", &received, "added").gameObject(), {0.55f, 0}, {1, 1});

  // The first mission's hint, a strip under the title that stays clear of the result,
  // under the popups.
  control.tutorial = &Panel(engine, "tutorial", root, false);
  PlaceAt(*control.tutorial, {0.5f, 0.8f}, {700, 40});
  Caption(engine, *control.tutorial, "Drag to look around, tap to fire", 24);

  // The thanks for a rating, a strip under the gold, under the popups.
  control.CustomRateUsPanelThanks = &Panel(engine, "CustomRateUsPanelThanks", root, false);
  MakeOpaque(*control.CustomRateUsPanelThanks);
  PlaceAt(*control.CustomRateUsPanelThanks, {0.5f, 0.505f}, {520, 36});
  Caption(engine, *control.CustomRateUsPanelThanks, "Thank you for rating us!", 22);

  // The gift: a picture of the catalogue's rifle it gives and its name, on a card.
  GameObject& giftGun = BlockingPanel(engine, "GiftGunPanel", root, false);
  control.GiftGunPanel = &giftGun;
  GameObject& giftCard = MakeCard(engine, giftGun, {0.26f, 0.2f}, {0.74f, 0.82f});
  Title(engine, giftCard, "A gift gun for you!");
  GameObject& picture = UiObject(engine, "GiftGunPicture", &giftCard);
  Span(picture, {0.15f, 0.42f}, {0.85f, 0.8f});
  GunPicture(engine, picture, GameplayControl::kGiftRifle, false);
  Text& name = Placed(MakeLabel(engine, "GiftGunName", &giftCard, "Rifle"), {0.5f, 0.36f}, {480, 44}, 30);
  LoadoutWeaponName& naming = giftGun.AddComponent<LoadoutWeaponName>();
  naming.rifleIndex = GameplayControl::kGiftRifle;
  naming.label = &name;
  Placed(engine, HandlerButton(engine, &giftCard, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 1),
         {0.27f, 0.14f}, {240, 60}, "Equip it");
  Placed(engine, HandlerButton(engine, &giftCard, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 0),
         {0.73f, 0.14f}, {240, 60}, "No, thanks");

  // Five stars in a row: each passes its count.
  GameObject& rate = BlockingPanel(engine, "CustomRateUsPanel", root, false);
  control.CustomRateUsPanel = &rate;
  GameObject& rateCard = MakeCard(engine, rate, {0.22f, 0.3f}, {0.78f, 0.8f});
  Title(engine, rateCard, "Enjoying the game? Rate us");
  for (int stars = 1; stars <= kRateStars; ++stars) {
    GameObject& star = HandlerButton(engine, &rateCard, control, "CustomRate", &GameplayControl::CustomRate, stars)
                           .gameObject();
    PlaceAt(star, {0.5f + 0.15f * static_cast<float>(stars - 3), 0.47f}, {96, 96});
    Caption(engine, star, "\u2605", 60).color = kAccentColour;
  }
  Placed(MakeLabel(engine, "RateHint", &rateCard, "Tap a star: five is the best"), {0.5f, 0.16f}, {520, 36}, 20).color =
      kDimWordsColour;

  root->SetActive(false);  // shown once the mission is under way
}

void BuildPauseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = ScreenCanvas(engine, "PauseCanvas", 20);
  GameObject* root = &canvas.gameObject();
  control.PauseCanvas = &canvas;
  // The mission hidden behind; the way back into it in the middle; the settings on the left;
  // links at the bottom.
  MakeOpaque(Panel(engine, "Backdrop", root, true), Color{0.05f, 0.06f, 0.09f, 1});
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
  // Left of the large banner's corner.
  Placed(engine, HandlerButton(engine, root, control, "OnMoreGames", &GameplayControl::OnMoreGames), {0.5f, 0.08f},
         kButton, "More games");
  root->SetActive(false);
}

void BuildLoseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = ScreenCanvas(engine, "LoseCanvas", 10);
  GameObject* root = &canvas.gameObject();
  control.LoseCanvas = &canvas;
  // The mission dimmed behind; what went wrong under the title; the ways on, left of the large
  // banner's corner.
  MakeOpaque(Panel(engine, "Backdrop", root, true), Color{0.05f, 0.06f, 0.09f, 0.75f});
  Title(engine, *root, "MISSION FAILED");
  Text& reason = Placed(MakeLabel(engine, "LoseReasonText", root), {0.5f, 0.76f}, {700, 40}, 26);
  reason.color = kAccentColour;
  LoseReason& why = root->AddComponent<LoseReason>();
  why.reasonText = &reason;
  why.killedText = "You were killed";
  why.timeUpText = "The time ran out";
  control.SkipLevelButton = &MakeButton(engine, "SkipLevelButton", root, "GameplayControl.SkipLevel",
                                        BindHandler(&control, &GameplayControl::SkipLevel));
  Placed(engine, *control.SkipLevelButton, {0.48f, 0.58f}, kWideButton, "Skip this mission (ad)");
  HomeAndRestart(engine, root, control, kButton, {{0.6f, 0.4f}, "Main menu", "Lose_Home", &GameplayControl::Lose_Home},
                 {{0.36f, 0.4f}, "Try again", "Lose_Restart", &GameplayControl::Lose_Restart});
  root->SetActive(false);
}

// Covers and panels drawn above every screen: the fade, the loading covers, the congratulations
// and the tap-to-continue overlays. The covers and overlays hide the screen behind them.
void BuildOverlayCanvas(Engine& engine, GameplayControl& control) {
  GameObject* root = &MakeCanvas(engine, "OverlayCanvas", 30).gameObject();
  GameObject& fade = UiObject(engine, "BlackImage", root);
  FillParent(fade);
  Image& black = fade.AddComponent<Image>();
  black.color = Color::Black();
  control.BlackImage = &black;
  // The covers dim the mission, whose fade and win panel go on under them; their words stand on
  // a card of their own.
  control.loadingPanel = &BlockingPanel(engine, "loadingPanel", root, true);
  Caption(engine, MakeCard(engine, *control.loadingPanel, {0.35f, 0.44f}, {0.65f, 0.56f}), "Loading...", 40);
  GameObject& adCover = BlockingPanel(engine, "LoadingAd_Panel", root, false);
  control.LoadingAd_Panel = &adCover;
  GameObject& adCard = MakeCard(engine, adCover, {0.33f, 0.43f}, {0.67f, 0.57f});
  control.LoadingAd_PanelText =
      &Placed(MakeLabel(engine, "LoadingAd_PanelText", &adCard, "Loading Ad"), {0.5f, 0.5f}, {400, 60}, 36);
  // The mission stays in sight behind the congratulations: mission 2's ending plays there.
  control.CongradulationsPanel = &Panel(engine, "CongradulationsPanel", root, false);
  ClearBackdrop(*control.CongradulationsPanel);
  Caption(engine, MakeCard(engine, *control.CongradulationsPanel, {0.3f, 0.42f}, {0.7f, 0.58f}), "Congratulations!",
          48);
  // Each overlay is one full-screen tap: a see-through button over the backdrop, saying where
  // the tap leads.
  const auto overlay = [&](const char* name, const std::string& handler, void (GameplayControl::*method)(),
                           const char* where) {
    GameObject& panel = BlockingPanel(engine, name, root, false);
    MakeOpaque(panel);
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
