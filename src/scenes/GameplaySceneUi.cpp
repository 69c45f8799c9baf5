#include <string>

#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplaySceneParts.h"

namespace ms::scenes::gameplay {

namespace {
constexpr int kRateStars = 5;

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
void NavigationButton(Engine& engine, GameObject* parent, GameplayControl& control, const std::string& handler,
                      void (GameplayControl::*method)(), const std::string& report,
                      void (GameplayControl::*reportMethod)()) {
  Button& button = HandlerButton(engine, parent, control, handler, method);
  button.onClick.AddListener("GameplayControl." + report, BindHandler(&control, reportMethod));
}

void BuildGameplayCanvas(Engine& engine, GameplayControl& control, TimeModeManager& clock) {
  Canvas& canvas = MakeCanvas(engine, "GameplayCanvas", 0);
  GameObject* root = &canvas.gameObject();
  control.GameplayCanvas = &canvas;
  control.MiniMap = &Panel(engine, "MiniMap", root, true);
  control.objective = &MakeLabel(engine, "objective", root, "Kill the Terrorists");
  control.levelObject = &MakeLabel(engine, "levelObject", root, "Mission");
  control.numberEnemies = &MakeLabel(engine, "numberEnemies", root, "0 / 0");
  clock.Timer = &MakeLabel(engine, "Timer", root, "00:00:00");
  HandlerButton(engine, root, control, "OnPause", &GameplayControl::OnPause);
}

void BuildWinCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "WinCanvas", 10);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  BlockPressesBehind(*root);  // the mission's own buttons lie behind the result screens
  control.WinCanvas = &canvas;

  GameObject& winPanel = Panel(engine, "WinPanel", root, true);
  control.WinPanel = winPanel.GetComponent<RectTransform>();
  control.scoreText = &MakeLabel(engine, "scoreText", &winPanel, "0");
  control.totalGoldText = &MakeLabel(engine, "totalGoldText", &winPanel, "0");
  GameObject& buttons = UiObject(engine, "WinPanelButtons", &winPanel);
  control.WinPanelButtons = buttons.GetComponent<RectTransform>();
  control.DoubleRewardButton = &MakeButton(engine, "DoubleRewardButton", &buttons, "GameplayControl.Get2xReward",
                                           BindHandler(&control, &GameplayControl::Get2xReward))
                                    .gameObject();
  HandlerButton(engine, &buttons, control, "GiftGun", &GameplayControl::GiftGun);
  HandlerButton(engine, &buttons, control, "OnWinNext", &GameplayControl::OnWinNext);
  NavigationButton(engine, &buttons, control, "OnMainMenu", &GameplayControl::OnMainMenu, "Win_Home",
                   &GameplayControl::Win_Home);
  NavigationButton(engine, &buttons, control, "OnRestart", &GameplayControl::OnRestart, "Win_Restart",
                   &GameplayControl::Win_Restart);

  GameObject& extraGold = Panel(engine, "ExtraGoldBar", root, false);
  control.ExtraGoldBar = &extraGold;
  control.extraGoldText = &MakeLabel(engine, "extraGoldText", &extraGold);
  GameObject& received = Panel(engine, "DoubleRewardRecievedPanel", root, false);
  control.DoubleRewardRecievedPanel = &received;
  control.doubleRewardPanelText = &MakeLabel(engine, "doubleRewardPanelText", &received);

  GameObject& giftGun = BlockingPanel(engine, "GiftGunPanel", root, false);
  control.GiftGunPanel = &giftGun;
  HandlerButton(engine, &giftGun, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 1);
  HandlerButton(engine, &giftGun, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 0);

  GameObject& rate = BlockingPanel(engine, "CustomRateUsPanel", root, false);
  control.CustomRateUsPanel = &rate;
  for (int stars = 1; stars <= kRateStars; ++stars)
    HandlerButton(engine, &rate, control, "CustomRate", &GameplayControl::CustomRate, stars);
  control.CustomRateUsPanelThanks = &Panel(engine, "CustomRateUsPanelThanks", root, false);
  control.tutorial = &Panel(engine, "tutorial", root, false);

  root->SetActive(false);  // shown once the mission is under way
}

void BuildPauseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "PauseCanvas", 20);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  BlockPressesBehind(*root);
  control.PauseCanvas = &canvas;
  HandlerButton(engine, root, control, "OnResume", &GameplayControl::OnResume);
  NavigationButton(engine, root, control, "OnMainMenu", &GameplayControl::OnMainMenu, "Pause_Home",
                   &GameplayControl::Pause_Home);
  NavigationButton(engine, root, control, "OnRestart", &GameplayControl::OnRestart, "Pause_Restart",
                   &GameplayControl::Pause_Restart);
  // Each settings icon is the one shown in its state, and pressing it flips the setting.
  const auto icon = [&](const char* name, const char* handler, void (GameplayControl::*method)()) {
    return &MakeButton(engine, name, root, std::string("GameplayControl.") + handler, BindHandler(&control, method))
                .gameObject();
  };
  control.soundOn = icon("soundOn", "SoundOn", &GameplayControl::SoundOn);
  control.soundOff = icon("soundOff", "SoundOff", &GameplayControl::SoundOff);
  control.musicOn = icon("musicOn", "MusicOn", &GameplayControl::MusicOn);
  control.musicOff = icon("musicOff", "MusicOff", &GameplayControl::MusicOff);
  Toggle& toggle = UiObject(engine, "autoFire", root).AddComponent<Toggle>();
  toggle.onValueChanged.AddListener("GameplayControl.OnAutoFire",
                                    [call = BindHandler(&control, &GameplayControl::OnAutoFire)](bool) { call(); });
  control.autoFire = &toggle;
  Slider& slider = UiObject(engine, "mouseSlider", root).AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 1;
  slider.onValueChanged.AddListener(
      "GameplayControl.OnMouseSensitivity",
      [call = BindHandler(&control, &GameplayControl::OnMouseSensitivity)](float) { call(); });
  control.mouseSlider = &slider;
  HandlerButton(engine, root, control, "OnMoreGames", &GameplayControl::OnMoreGames);
  root->SetActive(false);
}

void BuildLoseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "LoseCanvas", 10);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  BlockPressesBehind(*root);
  control.LoseCanvas = &canvas;
  control.SkipLevelButton = &MakeButton(engine, "SkipLevelButton", root, "GameplayControl.SkipLevel",
                                        BindHandler(&control, &GameplayControl::SkipLevel));
  NavigationButton(engine, root, control, "OnMainMenu", &GameplayControl::OnMainMenu, "Lose_Home",
                   &GameplayControl::Lose_Home);
  NavigationButton(engine, root, control, "OnRestart", &GameplayControl::OnRestart, "Lose_Restart",
                   &GameplayControl::Lose_Restart);
  root->SetActive(false);
}

// Covers and panels drawn above every screen: the fade, the loading covers, the congratulations
// and the tap-to-continue overlays.
void BuildOverlayCanvas(Engine& engine, GameplayControl& control) {
  GameObject* root = &MakeCanvas(engine, "OverlayCanvas", 30).gameObject();
  Image& black = UiObject(engine, "BlackImage", root).AddComponent<Image>();
  black.color = Color::Black();
  control.BlackImage = &black;
  control.loadingPanel = &BlockingPanel(engine, "loadingPanel", root, true);
  GameObject& adCover = BlockingPanel(engine, "LoadingAd_Panel", root, false);
  control.LoadingAd_Panel = &adCover;
  control.LoadingAd_PanelText = &MakeLabel(engine, "LoadingAd_PanelText", &adCover, "Loading Ad");
  control.CongradulationsPanel = &Panel(engine, "CongradulationsPanel", root, false);
  // Each overlay is one full-screen tap.
  const auto overlay = [&](const char* name, const std::string& handler, void (GameplayControl::*method)()) {
    GameObject& panel = BlockingPanel(engine, name, root, false);
    FillParent(HandlerButton(engine, &panel, control, handler, method).gameObject());
    return &panel;
  };
  control.TapToContinueNext = overlay("TapToContinueNext", "TapToContinue_Next", &GameplayControl::TapToContinue_Next);
  control.TapToContinueHome = overlay("TapToContinueHome", "TapToContinue_Home", &GameplayControl::TapToContinue_Home);
  control.TapToContinueRestart =
      overlay("TapToContinueRestart", "TapToContinue_Restart", &GameplayControl::TapToContinue_Restart);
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
