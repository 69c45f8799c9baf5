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

namespace ms::scenes::menu {

namespace {
using gameplay::MakeButton;
using gameplay::MakeLabel;

using Handler = void (StoreRewardedController::*)();

// An offer button named after its handler, with its progress label on it.
Text& ProgressOffer(Engine& engine, GameObject& panel, StoreRewardedController& store, const char* handler,
                    Handler method, const char* label) {
  GameObject& button = HandlerButton(engine, &panel, store, "StoreRewardedController", handler, method).gameObject();
  return MakeLabel(engine, label, &button);
}

// An unlock offer's own button (a field), with its progress label on it.
Button& FieldOffer(Engine& engine, GameObject& panel, StoreRewardedController& store, const char* field,
                   const char* handler, Handler method, const char* label, Ref<Text>& labelRef) {
  Button& button =
      MakeButton(engine, field, &panel, std::string("StoreRewardedController.") + handler, BindHandler(&store, method));
  labelRef = &MakeLabel(engine, label, &button.gameObject());
  return button;
}

Button& SecondOffer(Engine& engine, GameObject* parent, StoreRewardedController& store, const char* field,
                    const char* handler, Handler method) {
  return MakeButton(engine, field, parent, std::string("StoreRewardedController.") + handler,
                    BindHandler(&store, method));
}

void BuildPopup(Engine& engine, GameObject& panel, StoreRewardedController& store) {
  GameObject& popup = BlockingPanel(engine, "RewardedPopup", &panel, false);
  store.RewardedPopup = &popup;
  store.RewardedPopupText = &MakeLabel(engine, "RewardedPopupText", &popup);
  // The popup's one button closes it; its label says OK or CLAIM.
  Button& close = MakeButton(engine, "RewardedPopupButton", &popup, "RewardedPopup.SetActive(false)",
                             [popup = Ref<GameObject>(&popup)] {
                               if (popup) popup->SetActive(false);
                             });
  store.RewardedPopupButtonText = &MakeLabel(engine, "RewardedPopupButtonText", &close.gameObject());
}

// The currency strip: its hour starts each time the store panel is opened.
void BuildEnergyStrip(Engine& engine, GameObject& panel) {
  GameObject& strip = gameplay::UiObject(engine, "EnergyTimer", &panel);
  EnergyTimer& timer = strip.AddComponent<EnergyTimer>();
  timer.cashCount = &MakeLabel(engine, "cashCount", &strip, "0");
  timer.goldCount = &MakeLabel(engine, "goldCount", &strip, "0");
  timer.energyCount = &MakeLabel(engine, "energyCount", &strip, "0");
  timer.time = &MakeLabel(engine, "time", &strip, "00:00:00");
}

template <class Timer>
void BuildTimer(Engine& engine, GameObject& panel, const char* name) {
  GameObject& object = gameplay::UiObject(engine, name, &panel);
  object.AddComponent<Timer>().Statictext = &MakeLabel(engine, "Statictext", &object, "0:00");
}
}  // namespace

void BuildRewardedStore(Engine& engine, MainMenuUI& menu) {
  GameObject& panel = *menu.StorePanel;
  StoreRewardedController& store =
      engine.CreateObject("StoreRewardedController").AddComponent<StoreRewardedController>();
  store.weapondate = engine.FindObjectOfType<WeaponData>(true);

  using S = StoreRewardedController;
  store.Gold1TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold1", &S::Gold1, "Gold1TimesWatchedText");
  store.Gold2TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold2", &S::Gold2, "Gold2TimesWatchedText");
  store.Gold3TimesWatchedText = &ProgressOffer(engine, panel, store, "Gold3", &S::Gold3, "Gold3TimesWatchedText");
  store.UnlockAllLevelsButton = &FieldOffer(engine, panel, store, "UnlockAllLevelsButton", "UnlockAllLevels",
                                            &S::UnlockAllLevels, "UnlockAllLevelsText", store.UnlockAllLevelsText);
  store.UnlockAllGunsButton = &FieldOffer(engine, panel, store, "UnlockAllGunsButton", "UnlockAllGuns",
                                          &S::UnlockAllGuns, "UnlockAllGunsText", store.UnlockAllGunsText);
  store.UnlockAllGameButton = &FieldOffer(engine, panel, store, "UnlockAllGameButton", "UnlockAllGame",
                                          &S::UnlockAllGame, "UnlockAllGameText", store.UnlockAllGameText);

  // The second buttons stand where the menu offers the same unlocks outside the store.
  store.UnlockAllLevelsButtonOffer = &SecondOffer(engine, menu.UnlockAllLevelsCanvas.get(), store,
                                                  "UnlockAllLevelsButtonOffer", "UnlockAllLevels", &S::UnlockAllLevels);
  store.UnlockAllGunsButtonOffer = &SecondOffer(engine, menu.UnlockAllGunsCanvas.get(), store,
                                                "UnlockAllGunsButtonOffer", "UnlockAllGuns", &S::UnlockAllGuns);
  store.UnlockAllGameButtonOffer = &SecondOffer(engine, menu.MainPanel1.get(), store, "UnlockAllGameButtonOffer",
                                                "UnlockAllGame", &S::UnlockAllGame);
  BuildPopup(engine, panel, store);

  BuildEnergyStrip(engine, panel);
  BuildTimer<StaticTime>(engine, panel, "StaticTime");
  BuildTimer<VideoTime>(engine, panel, "VideoTime");
}

}  // namespace ms::scenes::menu
