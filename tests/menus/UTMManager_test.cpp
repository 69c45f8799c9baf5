/*
 * Runs UTMManager in a small menu scene on a headless engine and checks which of two panels is
 * shown and which store links are opened. The fixture registers a builder for the menu and an
 * empty second scene; a test sets the fixture's flags, opens the menu, leaves it and opens it
 * again. The builder reads those flags at each load and refreshes the panel references, so flags
 * must be set before Open. NewRun replaces the engine, and with it whatever the run remembered.
 */
#include "menus/UTMManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

constexpr const char* kPrefix = "https://store.example/store/apps/details?id=";
constexpr int kMenu = 1;
constexpr int kElsewhere = 2;

// A menu scene with the panel in front of its main panel; the scene can be left and opened again
// within the same run, and a new run is a new engine.
class UTMManagerTest : public ::testing::Test {
 protected:
  UTMManagerTest() { NewRun(); }
  void NewRun() {
    // The old engine goes first, so that two engines never exist side by side while the new one is
    // being built.
    engine_.reset();
    engine_ = std::make_unique<Engine>(WithHeadlessHost());
    engine_->RegisterScene(kMenu, "Menu", [this](Engine& e) {
      GameObject& main = e.CreateObject("MainPanel");
      GameObject& panel = e.CreateObject("CrossPromotionPanel");
      mainPanel = &main;
      crossPromotionPanel = &panel;
      UTMManager& manager = e.CreateObject("UTMManager").AddComponent<UTMManager>();
      manager.isShowOnce = showOnce;
      if (withMainPanel) manager.MainPanel = &main;
      if (withPanel) manager.CrossPromotionPanel = &panel;
      manager.storeDetailsPrefix = kPrefix;
    });
    engine_->RegisterScene(kElsewhere, "Elsewhere", [](Engine&) {});
  }
  void Open(int scene) {
    engine_->LoadScene(scene);
    engine_->Step();
  }
  bool Shown(const Ref<GameObject>& panel) { return panel->activeSelf(); }
  UTMManager& manager() { return *engine_->FindObjectOfType<UTMManager>(true); }
  HeadlessServices& services() { return static_cast<HeadlessServices&>(engine_->services()); }

  // Set again by each load of the menu, so after a second Open they refer to the new scene's
  // objects, not to those of the scene that was left.
  Ref<GameObject> mainPanel;
  Ref<GameObject> crossPromotionPanel;
  bool showOnce = true;
  bool withMainPanel = true;
  bool withPanel = true;
  std::unique_ptr<Engine> engine_;
};

TEST_F(UTMManagerTest, ThePanelStandsInFrontOnTheFirstStartOfARunOnly) {
  const struct {
    bool showOnce;
    bool panelOnFirst, mainOnFirst, panelOnSecond, mainOnSecond;
  } cases[] = {{true, true, false, false, true}, {false, true, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.showOnce ? "once per run" : "every start");
    NewRun();
    showOnce = c.showOnce;
    Open(kMenu);
    EXPECT_EQ(Shown(crossPromotionPanel), c.panelOnFirst);
    EXPECT_EQ(Shown(mainPanel), c.mainOnFirst);
    Open(kElsewhere);
    Open(kMenu);
    EXPECT_EQ(Shown(crossPromotionPanel), c.panelOnSecond);
    EXPECT_EQ(Shown(mainPanel), c.mainOnSecond);
  }
}

TEST_F(UTMManagerTest, ClosingOrFollowingALinkHidesThePanelAndShowsTheMainPanel) {
  Open(kMenu);
  manager().CloseUTMCrossPromotion();
  EXPECT_FALSE(Shown(crossPromotionPanel));
  EXPECT_TRUE(Shown(mainPanel));
  EXPECT_TRUE(services().openedUrls.empty());

  // With showOnce left at true the panel has already had its one showing in this run, so the link
  // half of the test needs a new run to see it again.
  NewRun();
  Open(kMenu);
  ASSERT_TRUE(Shown(crossPromotionPanel));
  manager().UTM("com.quillory.crossgame.two");
  EXPECT_FALSE(Shown(crossPromotionPanel));
  EXPECT_TRUE(Shown(mainPanel));
  ASSERT_EQ(services().openedUrls.size(), 1u);
  // The equals sign after utm_source is written %3D, which keeps the source inside the value of
  // the one referrer parameter.
  EXPECT_EQ(services().openedUrls[0],
            "https://store.example/store/apps/details?id="
            "com.quillory.crossgame.two&referrer=utm_source%3Dcom.quillory.missionshooter");
}

TEST_F(UTMManagerTest, EveryStepSkipsAnAbsentPanel) {
  const struct {
    bool main, panel;
  } cases[] = {{false, true}, {true, false}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "main panel wired " << c.main << ", cross-promotion panel wired " << c.panel);
    NewRun();
    withMainPanel = c.main;
    withPanel = c.panel;
    const std::size_t opened = services().openedUrls.size();
    Open(kMenu);
    EXPECT_EQ(Shown(crossPromotionPanel), true) << "an unwired panel is left as the scene made it";
    // The builder creates the main panel active, so it is hidden here only if the manager was
    // given it to hide.
    EXPECT_EQ(Shown(mainPanel), !c.main);
    Open(kElsewhere);
    Open(kMenu);
    EXPECT_TRUE(Shown(mainPanel));
    manager().UTM("com.quillory.crossgame.one");
    manager().CloseUTMCrossPromotion();
    EXPECT_EQ(Shown(crossPromotionPanel), !c.panel);
    // Exactly one more link: UTM opens it even with no panel wired, and the close that follows
    // opens none.
    EXPECT_EQ(services().openedUrls.size(), opened + 1);
  }
}

}  // namespace
}  // namespace ms
