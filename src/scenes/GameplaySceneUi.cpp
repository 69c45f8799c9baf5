#include <string>

#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "scenes/GameplaySceneParts.h"

namespace ms::scenes::gameplay {

namespace {
constexpr int kRateStars = 5;

GameObject& Panel(Engine& engine, std::string name, GameObject* parent, bool shown) {
  GameObject& panel = UiObject(engine, std::move(name), parent);
  panel.AddComponent<Image>();
  panel.SetActive(shown);
  return panel;
}

// A button no field names, so it is named after its handler and argument.
template <class... Bound>
Button& HandlerButton(Engine& engine, GameObject* parent, GameplayControl& control, const std::string& handler,
                      void (GameplayControl::*method)(Bound...), Bound... args) {
  std::string name = handler;
  if constexpr (sizeof...(Bound) > 0) name += "(" + ((std::to_string(args)) + ...) + ")";
  return MakeButton(engine, name, parent, "GameplayControl." + handler, BindHandler(&control, method, args...));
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
}

void BuildWinCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "WinCanvas", 10);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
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

  GameObject& extraGold = Panel(engine, "ExtraGoldBar", root, false);
  control.ExtraGoldBar = &extraGold;
  control.extraGoldText = &MakeLabel(engine, "extraGoldText", &extraGold);
  GameObject& received = Panel(engine, "DoubleRewardRecievedPanel", root, false);
  control.DoubleRewardRecievedPanel = &received;
  control.doubleRewardPanelText = &MakeLabel(engine, "doubleRewardPanelText", &received);

  GameObject& giftGun = Panel(engine, "GiftGunPanel", root, false);
  control.GiftGunPanel = &giftGun;
  HandlerButton(engine, &giftGun, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 1);
  HandlerButton(engine, &giftGun, control, "EquipGiftGun", &GameplayControl::EquipGiftGun, 0);

  GameObject& rate = Panel(engine, "CustomRateUsPanel", root, false);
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
  control.PauseCanvas = &canvas;
  control.soundOn = &MakeButton(engine, "soundOn", root, {}, {}).gameObject();
  control.soundOff = &MakeButton(engine, "soundOff", root, {}, {}).gameObject();
  control.musicOn = &MakeButton(engine, "musicOn", root, {}, {}).gameObject();
  control.musicOff = &MakeButton(engine, "musicOff", root, {}, {}).gameObject();
  control.autoFire = &UiObject(engine, "autoFire", root).AddComponent<Toggle>();
  Slider& slider = UiObject(engine, "mouseSlider", root).AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 1;
  control.mouseSlider = &slider;
  root->SetActive(false);
}

void BuildLoseCanvas(Engine& engine, GameplayControl& control) {
  Canvas& canvas = MakeCanvas(engine, "LoseCanvas", 10);
  canvas.SetEnabled(false);
  GameObject* root = &canvas.gameObject();
  control.LoseCanvas = &canvas;
  control.SkipLevelButton = &MakeButton(engine, "SkipLevelButton", root, {}, {});
  root->SetActive(false);
}

// Covers and panels drawn above every screen: the fade, the loading covers, the congratulations
// and the tap-to-continue overlays.
void BuildOverlayCanvas(Engine& engine, GameplayControl& control) {
  GameObject* root = &MakeCanvas(engine, "OverlayCanvas", 30).gameObject();
  Image& black = UiObject(engine, "BlackImage", root).AddComponent<Image>();
  black.color = Color::Black();
  control.BlackImage = &black;
  control.loadingPanel = &Panel(engine, "loadingPanel", root, true);
  GameObject& adCover = Panel(engine, "LoadingAd_Panel", root, false);
  control.LoadingAd_Panel = &adCover;
  control.LoadingAd_PanelText = &MakeLabel(engine, "LoadingAd_PanelText", &adCover, "Loading Ad");
  control.CongradulationsPanel = &Panel(engine, "CongradulationsPanel", root, false);
  control.TapToContinueNext = &Panel(engine, "TapToContinueNext", root, false);
  control.TapToContinueHome = &Panel(engine, "TapToContinueHome", root, false);
  control.TapToContinueRestart = &Panel(engine, "TapToContinueRestart", root, false);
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
