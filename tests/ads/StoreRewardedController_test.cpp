/*
 * Checks the store's offers that are paid for by watching ads: gold packs that pay out and start
 * their count again, and unlocks of levels, weapons or the full game. Many tests call a grant
 * method directly, in place of a finished ad, then compare the stored counters with the popup,
 * labels and buttons. Others go through an offer button, the router's pending option and the
 * simulated ad network, or through the interstitial path. Counters live in the preferences and
 * owned weapons in a file, so a test that edits a counter by hand must make the controller redraw
 * before it looks at the screen.
 */
#include "ads/StoreRewardedController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ads/QuilloryAd.h"
#include "ads/RewarderAds.h"
#include "economy/WeaponStoreScene.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/store/FileFaultInjector.h"

namespace ms {
namespace {

using Grant = void (StoreRewardedController::*)();

// Counts how often an object is shown, so a cover that comes and goes within one call is seen.
class ShowProbe final : public Component {
 public:
  int shown = 0;
  // Counting activations catches a cover that is switched on and off inside one call, where
  // checking activeSelf afterwards would see nothing.
  void OnEnable() override { ++shown; }
};

// The store on the menu's store panel, as the player opens it.
class StoreRewardedControllerTest : public testing_support::WeaponStoreScene {
 protected:
  // Opening the panel here means each test starts with the store already shown and its rewarded ad
  // requested.
  StoreRewardedControllerTest() { menu().On_In_App(); }

  StoreRewardedController& shop() { return *StoreRewardedController::instance; }
  RewarderAds& router() { return *RewarderAds::instance; }
  // The downcast is unchecked, so it holds only while the scene's engine runs on the simulated
  // network.
  SimulatedAdNetwork& network() { return static_cast<SimulatedAdNetwork&>(engine.ads()); }
  // Calls the grant straight away, with no ad shown and no router involved, so a count of 4 means
  // four finished ads. A count of 0 does nothing.
  void Watch(Grant grant, int times = 1) {
    for (int i = 0; i < times; ++i) (shop().*grant)();
  }
  // What the three unlock offers show: levels, weapons, full game.
  std::vector<bool> OffersShown() {
    return {shop().UnlockAllLevelsButton->gameObject().activeSelf(), shop().UnlockAllGunsButton->gameObject().activeSelf(),
            shop().UnlockAllGameButton->gameObject().activeSelf()};
  }
  // Each unlock has a second button, which is greyed out rather than hidden. The order matches
  // OffersShown, so one expected vector can serve both.
  std::vector<bool> SecondButtonsInteractable() {
    return {shop().UnlockAllLevelsButtonOffer->interactable, shop().UnlockAllGunsButtonOffer->interactable,
            shop().UnlockAllGameButtonOffer->interactable};
  }
  // Redraws labels and offers from the stored counters, as needed after a test writes them with
  // SetInt behind the controller's back.
  void Restart() {
    shop().SetTextTimesWatched();
    shop().SetButtons();
  }
  bool EveryWeaponOwnedInTheFile() {
    // This check moves the game forward five frames, so anything timed in a test advances with it.
    engine.RunFrames(5);  // the store finishes writing the file over a few frames
    const WeaponAbstract stored = Stored();
    // Both lists must pass, and a weapon counts as owned only when it is marked bought and its
    // price is zero.
    for (const auto* list : {&stored.weapons.rifleWeapons, &stored.weapons.shotWeapons})
      for (const Weapons& weapon : *list)
        if (!weapon.buy || weapon.price != 0) return false;
    return true;
  }
  bool AnyLevelStored() {
    // Looks one past the 89 levels an unlock opens. A key counts by being present, even if its
    // value were 0.
    for (int n = 1; n <= 90; ++n)
      if (prefs().HasKey(prefkeys::Level(n))) return true;
    return false;
  }
  // Counts matching lines, not matches, so a fragment found twice in one line adds one.
  int LogLines(const std::string& fragment) {
    int count = 0;
    for (const LogLine& line : engine.log().lines())
      if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
  }
  std::string Popup() { return shop().RewardedPopupText->text; }
  std::string PopupButton() { return shop().RewardedPopupButtonText->text; }
};

TEST_F(StoreRewardedControllerTest, AFirstRunShowsEveryCounterAtZeroAndAllThreeUnlockOffers) {
  const struct {
    const char* label;
    const char* shown;
  } labels[] = {{"Gold1TimesWatchedText", "0/2"}, {"Gold2TimesWatchedText", "0/3"},
                {"Gold3TimesWatchedText", "0/4"}, {"UnlockAllLevelsText", "0/5"},
                {"UnlockAllGunsText", "0/5"},     {"UnlockAllGameText", "0/8"}};
  for (const auto& l : labels) EXPECT_EQ(TextOf(l.label), l.shown) << l.label;
  EXPECT_EQ(OffersShown(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(SecondButtonsInteractable(), (std::vector<bool>{true, true, true}));
  // The popup stays down until a grant has something to say.
  EXPECT_FALSE(shop().RewardedPopup->activeSelf());
}

TEST_F(StoreRewardedControllerTest, AGoldPackCountsItsAdsThenPaysOnceAndStartsOver) {
  const struct {
    Grant grant;
    const char* key;
    const char* label;
    int needed;
    int amount;
    const char* firstMessage;
    const char* claimMessage;
  } packs[] = {
      {&StoreRewardedController::_Gold1, "Gold1TimesWatched", "Gold1TimesWatchedText", 2, 6000,
       "Only 1 Ads Left To Watch To Get 6000 Gold", "6000 Gold Reward Recieved"},
      {&StoreRewardedController::_Gold2, "Gold2TimesWatched", "Gold2TimesWatchedText", 3, 15000,
       "Only 2 Ads Left To Watch To Get 15000 Gold", "15000 Gold Reward Recieved"},
      {&StoreRewardedController::_Gold3, "Gold3TimesWatched", "Gold3TimesWatchedText", 4, 25000,
       "Only 3 Ads Left To Watch To Get 25000 Gold", "25000 Gold Reward Recieved"},
  };
  for (const auto& pack : packs) {
    SCOPED_TRACE(pack.key);
    // Read afresh for each pack, because the packs before it have already raised the balance.
    const int gold = prefs().GetInt("gold", 0);
    Watch(pack.grant);
    EXPECT_EQ(Popup(), pack.firstMessage);
    EXPECT_EQ(PopupButton(), "OK");
    EXPECT_EQ(TextOf(pack.label), "1/" + std::to_string(pack.needed));
    // Brings the pack to one ad short of paying. Gold1 needs 2, so this adds none and the first
    // message still stands; Gold3 needs 4, so it adds two and the count reaches 3.
    Watch(pack.grant, pack.needed - 2);
    EXPECT_EQ(prefs().GetInt("gold", 0), gold);
    EXPECT_EQ(Popup(), "Only 1 Ads Left To Watch To Get " + std::to_string(pack.amount) + " Gold");

    Watch(pack.grant);
    EXPECT_EQ(prefs().GetInt("gold", 0), gold + pack.amount);
    EXPECT_EQ(Popup(), pack.claimMessage);
    EXPECT_EQ(PopupButton(), "CLAIM");
    // The default of -1 tells a counter reset to a stored 0 from one whose key was removed.
    EXPECT_EQ(prefs().GetInt(pack.key, -1), 0);
    EXPECT_EQ(TextOf(pack.label), "0/" + std::to_string(pack.needed));
    EXPECT_EQ(TextOf("coinsTexts[0]"), std::to_string(gold + pack.amount));
    EXPECT_TRUE(shop().RewardedPopup->activeSelf());
  }
}

TEST_F(StoreRewardedControllerTest, TheFifthLevelsAdOpensEveryLevelOfBothListsAndTakesTheOfferAway) {
  Watch(&StoreRewardedController::_UnlockAllLevels, 4);
  EXPECT_EQ(Popup(), "Only 1 Ads Left To Watch To Unlock All Levels");
  // Nothing may be opened in part: after four of five ads no level key exists at all.
  EXPECT_FALSE(AnyLevelStored());
  Watch(&StoreRewardedController::_UnlockAllLevels);
  EXPECT_EQ(Popup(), "ALL LEVELS UNLOCKED");
  EXPECT_EQ(PopupButton(), "CLAIM");
  EXPECT_EQ(TextOf("UnlockAllLevelsText"), "5/5");
  // Keys are numbered from 1 while the lock arrays start at 0, which is why the checks below end
  // at 88 and 58.
  for (int n = 1; n <= 89; ++n) EXPECT_EQ(prefs().GetInt(prefkeys::Level(n), 0), 1) << n;
  for (int n = 1; n <= 59; ++n) EXPECT_EQ(prefs().GetInt(prefkeys::TimeTrialLevel(n), 0), 1) << n;
  // The list is refreshed: its last chapter and last level are open.
  EXPECT_FALSE(Active("locks[88]"));
  EXPECT_FALSE(Active("TimeTrialLocks[58]"));
  EXPECT_EQ(OffersShown(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(SecondButtonsInteractable(), (std::vector<bool>{false, true, true}));

  // A later counted ad claims again; the counter keeps counting.
  Watch(&StoreRewardedController::_UnlockAllLevels);
  // Unlike a gold pack, an unlock does not go back to zero after its claim, since the stored count
  // is what keeps the offer hidden.
  EXPECT_EQ(prefs().GetInt("UnlockAllLevelsTimesWatched", 0), 6);
  EXPECT_EQ(Popup(), "ALL LEVELS UNLOCKED");
}

TEST_F(StoreRewardedControllerTest, TheFullGameOpensEveryLevelOwnsEveryWeaponInTheFileAndTakesAllOffersAway) {
  Watch(&StoreRewardedController::_UnlockAllGame, 7);
  EXPECT_EQ(Popup(), "Only 1 Ads Left To Watch To Unlock Full Game");
  EXPECT_FALSE(EveryWeaponOwnedInTheFile());
  Watch(&StoreRewardedController::_UnlockAllGame);
  EXPECT_EQ(Popup(), "FULL GAME UNLOCKED");
  Settle();
  EXPECT_TRUE(EveryWeaponOwnedInTheFile());
  // The lists the scene holds must agree with the file, or the store could still sell a weapon the
  // player already owns.
  for (const auto* list : {&rifles(), &shotguns()})
    for (const Weapons& weapon : *list) EXPECT_TRUE(weapon.buy);
  EXPECT_EQ(prefs().GetInt(prefkeys::Level(89), 0), 1);
  EXPECT_EQ(prefs().GetInt(prefkeys::TimeTrialLevel(59), 0), 1);
  EXPECT_EQ(OffersShown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(SecondButtonsInteractable(), (std::vector<bool>{false, false, false}));
}

// An unlock whose weapons cannot be saved (a full disk) did not land: the ad that would have
// claimed it does not count, the offer stays, and the next ad, once the disk takes writes again,
// claims it.
TEST_F(StoreRewardedControllerTest, AnUnlockWhoseWeaponsCannotBeSavedCountsNoAdAndTheNextClaimsIt) {
  const struct {
    const char* offer;
    Grant grant;
    const std::string& counter;
    int needed;
    const char* claimed;
    std::size_t button;  // of OffersShown
  } cases[] = {{"weapons", &StoreRewardedController::_UnlockAllGuns, StoreRewardedController::UnlockAllGunsTimesWatched,
                5, "ALL WEAPONS UNLOCKED", 1},
               {"full game", &StoreRewardedController::_UnlockAllGame, StoreRewardedController::UnlockAllGameTimesWatched,
                8, "FULL GAME UNLOCKED", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offer);
    // Needed on the second pass, because the first one ends with every weapon owned and the full
    // game's claim would then prove nothing.
    WriteCatalog([](WeaponAbstract&) {});  // nothing owned but the starting weapons
    // One ad short of the claim, 4 for the weapons and 7 for the full game, so a single grant
    // tries to save.
    prefs().SetInt(c.counter, c.needed - 1);
    Restart();
    FileFaultInjector::SetDiskFull(data.path(), true);
    Watch(c.grant);
    // The disk stays full while the game settles, so a write put off to a later frame fails too.
    Settle();
    FileFaultInjector::SetDiskFull(data.path(), false);
    EXPECT_EQ(Popup(), "Weapons Could Not Be Saved, Watch Again To Unlock Them");
    EXPECT_EQ(prefs().GetInt(c.counter, 0), c.needed - 1) << "the ad does not count";
    EXPECT_TRUE(OffersShown()[c.button]);
    EXPECT_FALSE(EveryWeaponOwnedInTheFile());

    Watch(c.grant);
    EXPECT_EQ(Popup(), c.claimed);
    EXPECT_EQ(prefs().GetInt(c.counter, 0), c.needed);
    EXPECT_FALSE(OffersShown()[c.button]);
    Settle();
    EXPECT_TRUE(EveryWeaponOwnedInTheFile());
    // Leaves no claimed weapons count behind, so the full game pass starts with its own counter
    // alone.
    prefs().DeleteKey(c.counter);
  }
}

TEST_F(StoreRewardedControllerTest, WhichOffersRemainFollowsTheThreeCounters) {
  // The limits are 5, 5 and 8. Levels and weapons hide their own offer, and the full game goes
  // when its own count is reached or when both others are: 5, 5, 0 hides all three, while 5, 4, 0
  // hides just the levels. Negative counts leave everything on offer.
  const struct {
    int levels, weapons, game;
    std::vector<bool> shown;
  } cases[] = {
      {4, 4, 7, {true, true, true}},  {5, 0, 0, {false, true, true}},  {0, 5, 0, {true, false, true}},
      {5, 5, 0, {false, false, false}}, {0, 0, 8, {false, false, false}}, {-3, -3, -3, {true, true, true}},
      {5, 4, 0, {false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.levels << " " << c.weapons << " " << c.game);
    prefs().SetInt("UnlockAllLevelsTimesWatched", c.levels);
    prefs().SetInt("UnlockAllGunsTimesWatched", c.weapons);
    prefs().SetInt("UnlockAllGameTimesWatched", c.game);
    Restart();
    EXPECT_EQ(OffersShown(), c.shown);
    EXPECT_EQ(SecondButtonsInteractable(), c.shown);
  }
}

TEST_F(StoreRewardedControllerTest, LevelsAndWeaponsClaimedApartAlsoTakeTheFullGameOfferAway) {
  Watch(&StoreRewardedController::_UnlockAllGuns, 5);
  EXPECT_EQ(Popup(), "ALL WEAPONS UNLOCKED");
  EXPECT_TRUE(EveryWeaponOwnedInTheFile());
  // The weapons unlock must leave the levels alone, which is also why the full game is still on
  // offer at this point.
  EXPECT_FALSE(AnyLevelStored());
  EXPECT_EQ(OffersShown(), (std::vector<bool>{true, false, true}));
  Watch(&StoreRewardedController::_UnlockAllLevels, 5);
  EXPECT_EQ(OffersShown(), (std::vector<bool>{false, false, false}));
  // The offer went because of the other two counters; no ad was ever counted for the full game
  // itself.
  EXPECT_EQ(TextOf("UnlockAllGameText"), "0/8");
}

TEST_F(StoreRewardedControllerTest, AnOfferButtonAsksTheRouterForAnAdAndTheFinishedAdCountsForThatOffer) {
  engine.RunSeconds(1.5);  // the store panel's rewarded ad has loaded
  shop().Gold2();
  // The router remembers which offer asked, 4 being the second gold pack, and uses that number to
  // pick the grant when the ad finishes.
  EXPECT_EQ(router().option, 4);
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 1);
  EXPECT_FALSE(menu().LoadingAd_Panel->activeSelf());
  // Long enough for the ad to play out and its reward to come back through the router.
  engine.RunSeconds(6);
  EXPECT_EQ(prefs().GetInt("Gold2TimesWatched", 0), 1);
  EXPECT_EQ(Popup(), "Only 2 Ads Left To Watch To Get 15000 Gold");
  EXPECT_EQ(router().option, 4);  // kept after the grant
}

TEST_F(StoreRewardedControllerTest, WithNoAdTheCoverComesAndGoesInOneStepAndTheSecondaryUnitIsAskedToLoad) {
  network().settings().fill = false;
  menu().On_In_App();  // replaces the loaded ad with one that cannot load
  engine.RunSeconds(1.5);
  ShowProbe& probe = menu().LoadingAd_Panel->AddComponent<ShowProbe>();
  // Earlier loads are already in the log, so the test compares against this starting number.
  const int loads = LogLines("Loading Rewarded Ad Index");
  shop().UnlockAllGuns();
  EXPECT_EQ(probe.shown, 1);
  EXPECT_FALSE(menu().LoadingAd_Panel->activeSelf());
  EXPECT_EQ(LogLines("Loading Rewarded Ad Index"), loads + 1);
  // Time enough for a late ad to appear, which would show up as a shown ad, a counter or a popup.
  engine.RunSeconds(8);
  EXPECT_EQ(network().ShownCount(AdFormat::Rewarded), 0);
  // Not even a zero may be stored when no ad was watched.
  EXPECT_FALSE(prefs().HasKey("UnlockAllGunsTimesWatched"));
  EXPECT_FALSE(shop().RewardedPopup->activeSelf());
}

// Options 3 to 8 belong to the store; 0, 1, 2 and 9 lie on either side of that range and must
// change no counter.
TEST_F(StoreRewardedControllerTest, TheInterstitialPathCountsOnlyTheStoresOwnOptions) {
  const struct {
    int option;
    const char* counted;  // the counter that rises, if any
  } cases[] = {{0, nullptr},
               {1, nullptr},
               {2, nullptr},
               {9, nullptr},
               {3, "Gold1TimesWatched"},
               {4, "Gold2TimesWatched"},
               {5, "Gold3TimesWatched"},
               {6, "UnlockAllLevelsTimesWatched"},
               {7, "UnlockAllGunsTimesWatched"},
               {8, "UnlockAllGameTimesWatched"}};
  const char* counters[] = {"Gold1TimesWatched",           "Gold2TimesWatched",         "Gold3TimesWatched",
                            "UnlockAllLevelsTimesWatched", "UnlockAllGunsTimesWatched", "UnlockAllGameTimesWatched"};
  engine.RunSeconds(1.5);
  int reports = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // Starting each pass without counters makes the expected value exactly 1 for the chosen offer
    // and 0 for the rest.
    for (const char* key : counters) prefs().DeleteKey(key);
    const int gold = prefs().GetInt("gold", 0);
    const int shownBefore = network().ShownCount(AdFormat::Interstitial);
    QuilloryAd::Instance->RequestInterstitial();
    engine.RunSeconds(1.5);
    // Put up by hand, so finding it down afterwards proves the call itself removed it.
    menu().LoadingAd_Panel->SetActive(true);
    router().option = c.option;

    shop().ShowIntersetital_GiveReward_LoadRewarded();
    EXPECT_EQ(network().ShownCount(AdFormat::Interstitial), shownBefore + 1);
    EXPECT_FALSE(menu().LoadingAd_Panel->activeSelf());
    for (const char* key : counters)
      EXPECT_EQ(prefs().GetInt(key, 0), c.counted && std::string(key) == c.counted ? 1 : 0) << key;
    // One ad pays nothing yet, since even the smallest pack needs two.
    EXPECT_EQ(prefs().GetInt("gold", 0), gold);
    int sent = 0;
    for (const auto& event : engine.analyticsRecorder().engineEvents())
      if (event.name == "ShowIntersetital_GiveReward_LoadRewardedV12") {
        EXPECT_TRUE(event.params.empty());
        ++sent;
      }
    // The recorder keeps events from earlier passes, so the total must grow by exactly one each
    // time.
    EXPECT_EQ(sent, ++reports);
    // The next pass needs this ad off the screen before it can show its own.
    engine.RunSeconds(6);  // the interstitial closes
  }
  EXPECT_EQ(LogLines("ShowIntersetital_GiveReward_LoadRewarded()"), static_cast<int>(std::size(cases)));
}

TEST_F(StoreRewardedControllerTest, AFinishedAdWithNoStoreOptionPendingGrantsNothing) {
  router().option = 0;
  const int gold = prefs().GetInt("gold", 0);
  router().AdFinished();
  EXPECT_EQ(prefs().GetInt("gold", 0), gold);
  EXPECT_FALSE(shop().RewardedPopup->activeSelf());
  // The same call with a store option set does count, one ad per offer, which shows that the
  // option of 0 was what held the grant back above.
  for (int option = 3; option <= 8; ++option) {
    router().option = option;
    router().AdFinished();
  }
  EXPECT_EQ(TextOf("Gold1TimesWatchedText"), "1/2");
  EXPECT_EQ(TextOf("UnlockAllGameText"), "1/8");
}

TEST_F(StoreRewardedControllerTest, EditedCountersShowAsStoredAndStillPayOnceWithoutOverflow) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Adding one to the largest value would overflow, yet it must pay and reset. From -5 the count
  // becomes -4, leaving 2 + 4 = 6 ads. From the smallest value it becomes -2147483647, leaving
  // 2147483649, which no longer fits in 32 bits.
  const struct {
    std::int32_t stored;
    const char* label;
    bool pays;
    std::int32_t after;
    const char* message;
  } cases[] = {
      {kMax, "2147483647/2", true, 0, "6000 Gold Reward Recieved"},
      {-5, "-5/2", false, -4, "Only 6 Ads Left To Watch To Get 6000 Gold"},
      {kMin, "-2147483648/2", false, kMin + 1, "Only 2147483649 Ads Left To Watch To Get 6000 Gold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs().SetInt("Gold1TimesWatched", c.stored);
    Restart();
    EXPECT_EQ(TextOf("Gold1TimesWatchedText"), c.label);
    const int gold = prefs().GetInt("gold", 0);
    Watch(&StoreRewardedController::_Gold1);
    EXPECT_EQ(prefs().GetInt("gold", 0), gold + (c.pays ? 6000 : 0));
    EXPECT_EQ(prefs().GetInt("Gold1TimesWatched", 0), c.after);
    EXPECT_EQ(Popup(), c.message);
  }

  prefs().SetInt("UnlockAllLevelsTimesWatched", kMax);
  Restart();
  EXPECT_EQ(TextOf("UnlockAllLevelsText"), "2147483647/5");
  Watch(&StoreRewardedController::_UnlockAllLevels);
  // An unlock counter is not reset by its claim, so at the largest value it has to stay put
  // instead of wrapping to a negative number, which would bring the offer back.
  EXPECT_EQ(prefs().GetInt("UnlockAllLevelsTimesWatched", 0), kMax);
  EXPECT_EQ(Popup(), "ALL LEVELS UNLOCKED");
  EXPECT_EQ(prefs().GetInt(prefkeys::Level(89), 0), 1);
}

}  // namespace
}  // namespace ms
