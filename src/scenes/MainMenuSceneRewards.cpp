// The rewarded-ad store on the menu's store panel: the six offers with their progress labels, the
// result popup, the second buttons of the three unlock offers on the menu's offer canvases, the
// currency strip with its energy countdown, and the two cooldown timers.
#include <string>

#include "ads/StoreRewardedController.h"
#include "economy/EconomyTable.h"
#include "economy/EnergyTimer.h"
#include "economy/UpdateGold.h"
#include "economy/StaticTime.h"
#include "economy/VideoTime.h"
#include "menus/MainMenuUI.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

namespace {

using Handler = void (StoreRewardedController::*)();

constexpr Vector2 kOfferSize{300, 150};

// An offer's card: what it is across its top, what it gives under that, and its progress label
// after the caption that says what it counts.
Text& OfferCard(Engine& engine, GameObject& button, Vector2 at, const char* words, const std::string& gives,
                const char* label) {
  PlaceAt(button, at, kOfferSize);
  Span(Caption(engine, button, words, 24).gameObject(), {0.05f, 0.64f}, {0.95f, 0.95f});
  Text& reward = MakeLabel(engine, "Reward", &button, gives);
  reward.fontSize = 18;
  reward.color = kAccentColour;
  Span(reward.gameObject(), {0.05f, 0.4f}, {0.95f, 0.64f});
  Text& counted = MakeLabel(engine, "ProgressCaption", &button, "Ads watched");
  counted.fontSize = 16;
  counted.color = kDimWordsColour;
  Span(counted.gameObject(), {0.1f, 0.06f}, {0.56f, 0.36f});
  Text& progress = MakeLabel(engine, label, &button);
  progress.fontSize = 20;
  Span(progress.gameObject(), {0.56f, 0.06f}, {0.76f, 0.36f});
  return progress;
}

// An offer button named after its handler, with its progress label on it.
Text& ProgressOffer(Engine& engine, GameObject& panel, StoreRewardedController& store, const char* handler,
                    Handler method, const char* label, Vector2 at, const char* words, const std::string& gives) {
  GameObject& button = HandlerButton(engine, &panel, store, "StoreRewardedController", handler, method).gameObject();
  return OfferCard(engine, button, at, words, gives, label);
}

// An unlock offer's own button (a field), with its progress label on it.
Button& FieldOffer(Engine& engine, GameObject& panel, StoreRewardedController& store, const char* field,
                   const char* handler, Handler method, const char* label, Ref<Text>& labelRef, Vector2 at,
                   const char* words, const std::string& gives) {
  Button& button =
      MakeButton(engine, field, &panel, std::string("StoreRewardedController.") + handler, BindHandler(&store, method));
  labelRef = &OfferCard(engine, button.gameObject(), at, words, gives, label);
  return button;
}

// The same offer outside the store: a popup over the screen that offers it, which says what the
// offer asks and can be put away.
Button& SecondOffer(Engine& engine, GameObject* canvas, StoreRewardedController& store, const char* field,
                    const char* handler, Handler method, const char* title, const std::string& asks, const char* notNow) {
  BlockPressesBehind(*canvas);
  GameObject& backdrop = MakePanel(engine, "Backdrop", canvas, true);
  backdrop.GetComponent<Image>()->color = Color{0.04f, 0.05f, 0.08f, 0.7f};
  GameObject& card = MakeCard(engine, *canvas, {0.28f, 0.26f}, {0.72f, 0.74f});
  Title(engine, card, title);
  PlaceAt(MakeLabel(engine, "Asks", &card, asks).gameObject(), {0.5f, 0.62f}, {520, 40});
  Button& button = MakeButton(engine, field, &card, std::string("StoreRewardedController.") + handler,
                              BindHandler(&store, method));
  PlaceAt(button.gameObject(), {0.5f, 0.4f}, {380, 64});
  Caption(engine, button.gameObject(), "Watch an ad");
  Button& close = MakeButton(engine, notNow, &card, canvas->name() + ".SetActive(false)",
                             [canvas = Ref<GameObject>(canvas)] {
                               if (canvas) canvas->SetActive(false);
                             });
  PlaceAt(close.gameObject(), {0.5f, 0.16f}, {220, 56});
  Caption(engine, close.gameObject(), "Not now");
  return button;
}

void BuildPopup(Engine& engine, GameObject& panel, StoreRewardedController& store, UpdateGold& labels) {
  GameObject& popup = BlockingPanel(engine, "RewardedPopup", &panel, false);
  store.RewardedPopup = &popup;
  GameObject& card = MakeCard(engine, popup, {0.25f, 0.25f}, {0.75f, 0.75f});
  store.RewardedPopupText = &MakeLabel(engine, "RewardedPopupText", &card);
  store.RewardedPopupText->fontSize = 24;
  PlaceAt(store.RewardedPopupText->gameObject(), {0.5f, 0.72f}, {620, 70});
  // The gold the player holds now, so a claim shows what it brought.
  labels.iapGold = &MakeLabel(engine, "iapGold", &card, "0");
  PlaceAt(labels.iapGold->gameObject(), {0.58f, 0.47f}, {110, 40});
  CaptionLeftOf(engine, *labels.iapGold, "Your gold");
  // The popup's one button closes it; its label says OK or CLAIM.
  Button& close = MakeButton(engine, "RewardedPopupButton", &card, "RewardedPopup.SetActive(false)",
                             [popup = Ref<GameObject>(&popup)] {
                               if (popup) popup->SetActive(false);
                             });
  PlaceAt(close.gameObject(), {0.5f, 0.2f}, {260, 68});
  store.RewardedPopupButtonText = &MakeLabel(engine, "RewardedPopupButtonText", &close.gameObject());
  FillParent(store.RewardedPopupButtonText->gameObject());
}

// The currency strip under the title: its hour starts each time the store panel is opened.
void BuildEnergyStrip(Engine& engine, GameObject& panel) {
  GameObject& strip = UiObject(engine, "EnergyTimer", &panel);
  Span(strip, {0.25f, 0.68f}, {0.85f, 0.8f});
  EnergyTimer& timer = strip.AddComponent<EnergyTimer>();
  // Four cells side by side, each value under its heading: cash, gold, energy and the time to
  // the next energy.
  const auto cell = [&](const char* name, const char* text, int index, const char* heading) {
    Text* label = &MakeLabel(engine, name, &strip, text);
    label->fontSize = 24;
    PlaceAt(label->gameObject(), {0.125f + 0.25f * static_cast<float>(index), 0.3f}, {180, 36});
    CaptionAbove(engine, *label, heading);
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
  title.color = kDimWordsColour;
  Span(title.gameObject(), {0, 0.55f}, {1, 1});
  Text& clock = MakeLabel(engine, "Statictext", &object, "0:00");
  clock.fontSize = 22;
  Span(clock.gameObject(), {0, 0}, {1, 0.55f});
  object.AddComponent<Timer>().Statictext = &clock;
}
}  // namespace

void BuildRewardedStore(Engine& engine, MainMenuUI& menu, UpdateGold& labels) {
  GameObject& panel = *menu.StorePanel;
  StoreRewardedController& store =
      engine.CreateObject("StoreRewardedController").AddComponent<StoreRewardedController>();
  store.weapondate = menu.weaponStore;  // the scene's one WeaponData, made with the weapon store

  using S = StoreRewardedController;
  const EconomyTable& economy = EconomyTable::Of(engine);
  const auto gold = [](const EconomyTable::GoldOffer& offer) { return std::to_string(offer.gold) + " gold"; };
  // Two rows of three offers: gold above, the unlocks below.
  store.Gold1TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold1", &S::Gold1, "Gold1TimesWatchedText",
                                               {0.22f, 0.5f}, "Gold pack", gold(economy.gold1));
  store.Gold2TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold2", &S::Gold2, "Gold2TimesWatchedText",
                                               {0.5f, 0.5f}, "Big gold pack", gold(economy.gold2));
  store.Gold3TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold3", &S::Gold3, "Gold3TimesWatchedText",
                                               {0.78f, 0.5f}, "Huge gold pack", gold(economy.gold3));
  store.UnlockAllLevelsButton =
      &FieldOffer(engine, panel, store, "UnlockAllLevelsButton", "UnlockAllLevels", &S::UnlockAllLevels,
                  "UnlockAllLevelsText", store.UnlockAllLevelsText, {0.22f, 0.27f}, "Unlock all levels",
                  "Every mission open");
  store.UnlockAllGunsButton =
      &FieldOffer(engine, panel, store, "UnlockAllGunsButton", "UnlockAllGuns", &S::UnlockAllGuns, "UnlockAllGunsText",
                  store.UnlockAllGunsText, {0.5f, 0.27f}, "Unlock all guns", "Every weapon yours");
  store.UnlockAllGameButton =
      &FieldOffer(engine, panel, store, "UnlockAllGameButton", "UnlockAllGame", &S::UnlockAllGame, "UnlockAllGameText",
                  store.UnlockAllGameText, {0.78f, 0.27f}, "Unlock everything", "Weapons and missions");

  // The second buttons stand on the popups where the menu offers the same unlocks outside the
  // store, and on the main screen.
  store.UnlockAllLevelsButtonOffer =
      &SecondOffer(engine, menu.UnlockAllLevelsCanvas.get(), store, "UnlockAllLevelsButtonOffer", "UnlockAllLevels",
                   &S::UnlockAllLevels, "Unlock all levels",
                   std::to_string(economy.unlockAllLevelsAds) + " ads watched open every mission", "UnlockAllLevelsNotNow");
  store.UnlockAllGunsButtonOffer =
      &SecondOffer(engine, menu.UnlockAllGunsCanvas.get(), store, "UnlockAllGunsButtonOffer", "UnlockAllGuns",
                   &S::UnlockAllGuns, "Unlock all guns",
                   std::to_string(economy.unlockAllGunsAds) + " ads watched make every weapon yours", "UnlockAllGunsNotNow");
  Button& everything = MakeButton(engine, "UnlockAllGameButtonOffer", menu.MainPanel1.get(),
                                  "StoreRewardedController.UnlockAllGame", BindHandler(&store, &S::UnlockAllGame));
  PlaceAt(everything.gameObject(), {0.13f, 0.44f}, {250, 56});
  Caption(engine, everything.gameObject(), "Unlock everything");
  store.UnlockAllGameButtonOffer = &everything;

  BuildEnergyStrip(engine, panel);
  BuildTimer<StaticTime>(engine, panel, "StaticTime", {0.36f, 0.1f}, "Free gift in");
  BuildTimer<VideoTime>(engine, panel, "VideoTime", {0.64f, 0.1f}, "Next video in");
  // Last on the store panel, so the popup covers all of it.
  BuildPopup(engine, panel, store, labels);
}

}  // namespace ms::scenes::menu
