/*
 * Builds the main-menu scene through the registered scene builders and checks how its store,
 * cross-promotion, sharing and timer components are connected to their objects and buttons. The
 * fixture applies the load at once and runs no frame, so the tests see the state the builder
 * leaves. Components are found by type, and buttons by name below a named ancestor. Listener names
 * are compared, but no handler is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/StoreRewardedController.h"
#include "economy/EnergyTimer.h"
#include "economy/StaticTime.h"
#include "economy/VideoTime.h"
#include "economy/WeaponData.h"
#include "menus/MainMenuUI.h"
#include "menus/ShareNetwork.h"
#include "menus/UTMManager.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "scenes/Scenes.h"

namespace ms {
namespace {

// The main-menu scene as built, before its first frame.
class MainMenuSceneRewardsTest : public ::testing::Test {
 protected:
  MainMenuSceneRewardsTest() : engine(WithHeadlessHost(WithAssets())) {
    // The order matters: the builders must be registered before a scene is requested by number,
    // and the request stays pending until ApplyPendingLoadNow carries it out. No Step follows, so
    // nothing has been changed by a frame.
    scenes::RegisterAll(engine);
    engine.LoadScene(scenes::kMainMenu);
    engine.ApplyPendingLoadNow();
  }
  // Static because the constructor calls it while the engine is still being made from its result.
  static EngineOptions WithAssets() {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    return options;
  }
  // Keeps the order of registration, so a comparison with a list covers both the names and their
  // number.
  std::vector<std::string> Listeners(const Button& button) {
    std::vector<std::string> names;
    for (const auto& listener : button.onClick.listeners()) names.push_back(listener.name);
    return names;
  }
  // Returns the first object that has the name and the ancestor at any depth above it, or null.
  // Unlike a uniqueness check, it does not notice a second match.
  GameObject* Under(const std::string& ancestor, const std::string& name) {
    for (GameObject* o : engine.objects()) {
      if (o->name() != name) continue;
      for (Transform* t = o->transform().parent(); t; t = t->parent())
        if (t->gameObject().name() == ancestor) return o;
    }
    return nullptr;
  }

  Engine engine;
};

TEST_F(MainMenuSceneRewardsTest, EveryStoreFieldNamesItsObjectAndEveryOfferButtonCallsItsHandler) {
  // The result is dereferenced at once, so the test relies on the scene holding this component.
  StoreRewardedController& store = *engine.FindObjectOfType<StoreRewardedController>(true);
  // RewardedPopup points to a game object itself, while the text and button fields are components
  // and are compared through the object that owns them.
  const struct {
    const char* field;
    const GameObject* object;
  } fields[] = {
      {"RewardedPopup", store.RewardedPopup.get()},
      {"RewardedPopupText", &store.RewardedPopupText->gameObject()},
      {"RewardedPopupButtonText", &store.RewardedPopupButtonText->gameObject()},
      {"Gold1TimesWatchedText", &store.Gold1TimesWatchedText->gameObject()},
      {"Gold2TimesWatchedText", &store.Gold2TimesWatchedText->gameObject()},
      {"Gold3TimesWatchedText", &store.Gold3TimesWatchedText->gameObject()},
      {"UnlockAllLevelsText", &store.UnlockAllLevelsText->gameObject()},
      {"UnlockAllGunsText", &store.UnlockAllGunsText->gameObject()},
      {"UnlockAllGameText", &store.UnlockAllGameText->gameObject()},
      {"UnlockAllLevelsButton", &store.UnlockAllLevelsButton->gameObject()},
      {"UnlockAllGunsButton", &store.UnlockAllGunsButton->gameObject()},
      {"UnlockAllGameButton", &store.UnlockAllGameButton->gameObject()},
      {"UnlockAllLevelsButtonOffer", &store.UnlockAllLevelsButtonOffer->gameObject()},
      {"UnlockAllGunsButtonOffer", &store.UnlockAllGunsButtonOffer->gameObject()},
      {"UnlockAllGameButtonOffer", &store.UnlockAllGameButtonOffer->gameObject()},
  };
  for (const auto& f : fields) EXPECT_EQ(f.object->name(), f.field);
  // Checked first because two null pointers would compare equal below and hide a missing
  // WeaponData.
  ASSERT_NE(store.weapondate.get(), nullptr);
  EXPECT_EQ(store.weapondate.get(), engine.FindObjectOfType<WeaponData>(true));

  // An unlock handler is shared by a button in the store and an offer button elsewhere, so both
  // places are listed. The offer for the whole game sits in MainPanel1, whereas the other two have
  // canvases of their own.
  const struct {
    const char* ancestor;
    const char* name;
    const char* listener;
  } buttons[] = {
      {"StorePanel", "Gold1", "StoreRewardedController.Gold1"},
      {"StorePanel", "Gold2", "StoreRewardedController.Gold2"},
      {"StorePanel", "Gold3", "StoreRewardedController.Gold3"},
      {"StorePanel", "UnlockAllLevelsButton", "StoreRewardedController.UnlockAllLevels"},
      {"StorePanel", "UnlockAllGunsButton", "StoreRewardedController.UnlockAllGuns"},
      {"StorePanel", "UnlockAllGameButton", "StoreRewardedController.UnlockAllGame"},
      {"UnlockAllLevelsCanvas", "UnlockAllLevelsButtonOffer", "StoreRewardedController.UnlockAllLevels"},
      {"UnlockAllGunsCanvas", "UnlockAllGunsButtonOffer", "StoreRewardedController.UnlockAllGuns"},
      {"MainPanel1", "UnlockAllGameButtonOffer", "StoreRewardedController.UnlockAllGame"},
      {"CrossPromotionPanel", "UTM(com.quillory.crossgame.one)", "UTMManager.UTM"},
      {"CrossPromotionPanel", "UTM(com.quillory.crossgame.two)", "UTMManager.UTM"},
      {"CrossPromotionPanel", "CloseUTMCrossPromotion", "UTMManager.CloseUTMCrossPromotion"},
      {"MainPanel2", "OpenLinkUTM(com.quillory.crossgame.two)", "UTMCrossPromotionManager.OpenLinkUTM"},
      {"MainPanel2", "shareText", "ShareNetwork.shareText"},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(std::string(b.ancestor) + "/" + b.name);
    const GameObject* object = Under(b.ancestor, b.name);
    // Both assertions come before the dereference below, and the trace tells which row failed.
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->GetComponent<Button>(), nullptr);
    // The comparison with a list of one name also fails when a button has a second listener or
    // none.
    EXPECT_EQ(Listeners(*object->GetComponent<Button>()), std::vector<std::string>{b.listener});
  }
}

TEST_F(MainMenuSceneRewardsTest, TheCrossPromotionPanelStandsInFrontOfTheLinksPanelAndTheTimersHaveTheirLabels) {
  const UTMManager& utm = *engine.FindObjectOfType<UTMManager>(true);
  EXPECT_EQ(utm.CrossPromotionPanel->name(), "CrossPromotionPanel");
  // The panel behind the promotion must be the very object the menu calls MainPanel2, so pointers
  // are compared and not names.
  EXPECT_EQ(utm.MainPanel.get(), MainMenuUI::instance->MainPanel2.get());
  EXPECT_TRUE(utm.isShowOnce);
  // Written out in full here, not read from the settings, so a change to the shipped prefix has to
  // be repeated in this test and in the share text below.
  EXPECT_EQ(utm.storeDetailsPrefix, "https://play.google.com/store/apps/details?id=");
  EXPECT_EQ(engine.FindObjectOfType<ShareNetwork>(true)->link,
            "Join me in Mission Shooter: https://play.google.com/store/apps/details?id=com.quillory.missionshooter");

  const EnergyTimer& energy = *engine.FindObjectOfType<EnergyTimer>(true);
  EXPECT_EQ(energy.cashCount->gameObject().name(), "cashCount");
  EXPECT_EQ(energy.goldCount->gameObject().name(), "goldCount");
  EXPECT_EQ(energy.energyCount->gameObject().name(), "energyCount");
  EXPECT_EQ(energy.time->gameObject().name(), "time");
  // The casts give both timers the common base type that the braced list needs. A cast of null
  // stays null, so a timer missing from the scene is caught by the assertion in the loop.
  for (const CooldownTimer* timer : {static_cast<const CooldownTimer*>(engine.FindObjectOfType<StaticTime>(true)),
                                     static_cast<const CooldownTimer*>(engine.FindObjectOfType<VideoTime>(true))}) {
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Statictext->gameObject().name(), "Statictext");
    // This is the label text as built, since no frame has run to update it.
    EXPECT_EQ(timer->Statictext->text, "0:00");
  }
}

}  // namespace
}  // namespace ms
