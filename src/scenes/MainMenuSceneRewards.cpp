// The rewarded-ad store on the menu's store panel: the six offers with their progress labels, the
// result popup, the second buttons of the three unlock offers on the menu's offer canvases, the
// currency strip with its energy countdown, and the two cooldown timers.
#include <string>

#include "ads/StoreRewardedController.h"
#include "economy/EnergyTimer.h"
#include "economy/StaticTime.h"
#include "economy/VideoTime.h"
#include "economy/WeaponData.h"
#include "menus/MainMenuUI.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

namespace {

using Handler = void (StoreRewardedController::*)();

constexpr Vector2 kOfferSize{300, 140};

// An offer's card: what it gives across its top, its progress label across its bottom.
Text& OfferCard(Engine& engine, GameObject& button, Vector2 at, const char* words, const char* label) {
  PlaceAt(button, at, kOfferSize);
  Span(Caption(engine, button, words, 26).gameObject(), {0.05f, 0.45f}, {0.95f, 0.95f});
  Text& progress = MakeLabel(engine, label, &button);
  progress.fontSize = 20;
  Span(progress.gameObject(), {0.05f, 0.05f}, {0.95f, 0.42f});
  return progress;
}

// An offer button named after its handler, with its progress label on it.
Text& ProgressOffer(Engine& engine, GameObject& panel, StoreRewardedController& store, const char* handler,
                    Handler method, const char* label, Vector2 at, const char* words) {
  GameObject& button = HandlerButton(engine, &panel, store, "StoreRewardedController", handler, method).gameObject();
  return OfferCard(engine, button, at, words, label);
}

// An unlock offer's own button (a field), with its progress label on it.
Button& FieldOffer(Engine& engine, GameObject& panel, StoreRewardedController& store, const char* field,
                   const char* handler, Handler method, const char* label, Ref<Text>& labelRef, Vector2 at,
                   const char* words) {
  Button& button =
      MakeButton(engine, field, &panel, std::string("StoreRewardedController.") + handler, BindHandler(&store, method));
  labelRef = &OfferCard(engine, button.gameObject(), at, words, label);
  return button;
}

// The same offer outside the store, in the middle of the screen that shows it.
Button& SecondOffer(Engine& engine, GameObject* parent, StoreRewardedController& store, const char* field,
                    const char* handler, Handler method, Vector2 at, Vector2 size, const char* words) {
  Button& button = MakeButton(engine, field, parent, std::string("StoreRewardedController.") + handler,
                              BindHandler(&store, method));
  PlaceAt(button.gameObject(), at, size);
  Caption(engine, button.gameObject(), words);
  return button;
}

void BuildPopup(Engine& engine, GameObject& panel, StoreRewardedController& store) {
  GameObject& popup = BlockingPanel(engine, "RewardedPopup", &panel, false);
  store.RewardedPopup = &popup;
  store.RewardedPopupText = &MakeLabel(engine, "RewardedPopupText", &popup);
  PlaceAt(store.RewardedPopupText->gameObject(), {0.5f, 0.58f}, {800, 110});
  // The popup's one button closes it; its label says OK or CLAIM.
  Button& close = MakeButton(engine, "RewardedPopupButton", &popup, "RewardedPopup.SetActive(false)",
                             [popup = Ref<GameObject>(&popup)] {
                               if (popup) popup->SetActive(false);
                             });
  PlaceAt(close.gameObject(), {0.5f, 0.38f}, {260, 68});
  store.RewardedPopupButtonText = &MakeLabel(engine, "RewardedPopupButtonText", &close.gameObject());
  FillParent(store.RewardedPopupButtonText->gameObject());
}

// The currency strip: its hour starts each time the store panel is opened.
void BuildEnergyStrip(Engine& engine, GameObject& panel) {
  GameObject& strip = UiObject(engine, "EnergyTimer", &panel);
  Span(strip, {0.3f, 0.7f}, {0.9f, 0.82f});
  EnergyTimer& timer = strip.AddComponent<EnergyTimer>();
  // Four cells side by side, each value under its heading: cash, gold, energy and the time to
  // the next energy.
  const auto cell = [&](const char* name, const char* text, int index, const char* heading) {
    const float from = 0.25f * static_cast<float>(index), to = from + 0.25f;
    Text& title = MakeLabel(engine, std::string(name) + "Heading", &strip, heading);
    title.fontSize = 18;
    Span(title.gameObject(), {from, 0.55f}, {to, 1});
    Text* label = &MakeLabel(engine, name, &strip, text);
    label->fontSize = 24;
    Span(label->gameObject(), {from, 0}, {to, 0.55f});
    return label;
  };
  timer.cashCount = cell("cashCount", "0", 0, "Cash");
  timer.goldCount = cell("goldCount", "0", 1, "Gold");
  timer.energyCount = cell("energyCount", "0", 2, "Energy");
  timer.time = cell("time", "00:00:00", 3, "Next energy");
}

// A cooldown's clock under its heading, below the offers.
template <class Timer>
void BuildTimer(Engine& engine, GameObject& panel, const char* name, Vector2 at, const char* heading) {
  GameObject& object = UiObject(engine, name, &panel);
  PlaceAt(object, at, {240, 64});
  Text& title = MakeLabel(engine, std::string(name) + "Heading", &object, heading);
  title.fontSize = 18;
  Span(title.gameObject(), {0, 0.55f}, {1, 1});
  Text& clock = MakeLabel(engine, "Statictext", &object, "0:00");
  clock.fontSize = 22;
  Span(clock.gameObject(), {0, 0}, {1, 0.55f});
  object.AddComponent<Timer>().Statictext = &clock;
}
}  // namespace

void BuildRewardedStore(Engine& engine, MainMenuUI& menu) {
  GameObject& panel = *menu.StorePanel;
  StoreRewardedController& store =
      engine.CreateObject("StoreRewardedController").AddComponent<StoreRewardedController>();
  store.weapondate = engine.FindObjectOfType<WeaponData>(true);

  using S = StoreRewardedController;
  // Two rows of three offers: gold above, the unlocks below.
  store.Gold1TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold1", &S::Gold1, "Gold1TimesWatchedText",
                                               {0.22f, 0.58f}, "Gold pack");
  store.Gold2TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold2", &S::Gold2, "Gold2TimesWatchedText",
                                               {0.5f, 0.58f}, "Big gold pack");
  store.Gold3TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold3", &S::Gold3, "Gold3TimesWatchedText",
                                               {0.78f, 0.58f}, "Huge gold pack");
  store.UnlockAllLevelsButton =
      &FieldOffer(engine, panel, store, "UnlockAllLevelsButton", "UnlockAllLevels", &S::UnlockAllLevels,
                  "UnlockAllLevelsText", store.UnlockAllLevelsText, {0.22f, 0.34f}, "Unlock all levels");
  store.UnlockAllGunsButton =
      &FieldOffer(engine, panel, store, "UnlockAllGunsButton", "UnlockAllGuns", &S::UnlockAllGuns, "UnlockAllGunsText",
                  store.UnlockAllGunsText, {0.5f, 0.34f}, "Unlock all guns");
  store.UnlockAllGameButton =
      &FieldOffer(engine, panel, store, "UnlockAllGameButton", "UnlockAllGame", &S::UnlockAllGame, "UnlockAllGameText",
                  store.UnlockAllGameText, {0.78f, 0.34f}, "Unlock everything");

  // The second buttons stand where the menu offers the same unlocks outside the store.
  store.UnlockAllLevelsButtonOffer =
      &SecondOffer(engine, menu.UnlockAllLevelsCanvas.get(), store, "UnlockAllLevelsButtonOffer", "UnlockAllLevels",
                   &S::UnlockAllLevels, {0.5f, 0.5f}, {420, 90}, "Unlock all levels");
  store.UnlockAllGunsButtonOffer =
      &SecondOffer(engine, menu.UnlockAllGunsCanvas.get(), store, "UnlockAllGunsButtonOffer", "UnlockAllGuns",
                   &S::UnlockAllGuns, {0.5f, 0.5f}, {420, 90}, "Unlock all guns");
  store.UnlockAllGameButtonOffer =
      &SecondOffer(engine, menu.MainPanel1.get(), store, "UnlockAllGameButtonOffer", "UnlockAllGame", &S::UnlockAllGame,
                   {0.13f, 0.44f}, {250, 56}, "Unlock everything");

  BuildEnergyStrip(engine, panel);
  BuildTimer<StaticTime>(engine, panel, "StaticTime", {0.36f, 0.14f}, "Free gift in");
  BuildTimer<VideoTime>(engine, panel, "VideoTime", {0.64f, 0.14f}, "Next video in");
  // Last on the store panel, so the popup covers all of it.
  BuildPopup(engine, panel, store);
}

}  // namespace ms::scenes::menu
