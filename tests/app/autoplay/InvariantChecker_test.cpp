#include "app/autoplay/InvariantChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameSession.h"
#include "app/autoplay/WatchedPrefPersistence.h"
#include "foundation/PrefKeys.h"
#include "platform/FileFaults.h"

namespace ms {
namespace {

// A game on a store in a folder of its own, its writes watched, no scene loaded.
class InvariantCheckerTest : public ::testing::Test {
 protected:
  InvariantCheckerTest() {
    SessionOptions options;
    options.dataDirectory = dir_.path();
    options.wrapPersistence = [this](std::unique_ptr<PrefPersistence> inner) {
      auto layer = std::make_unique<WatchedPrefPersistence>(std::move(inner));
      watched_ = layer.get();
      return layer;
    };
    session_.emplace(options);
    checker_.emplace(engine(), watched_);
  }
  ~InvariantCheckerTest() override {
    checker_.reset();
    session_.reset();
  }
  Engine& engine() { return session_->engine(); }
  std::string FrameReport() {
    engine().Step();
    return checker_->Check().value_or("");
  }

  testing_support::TempFolder dir_{"invariants"};
  WatchedPrefPersistence* watched_ = nullptr;
  std::optional<GameSession> session_;
  std::optional<InvariantChecker> checker_;
};

TEST_F(InvariantCheckerTest, EachBrokenRuleIsReportedInTheFrameItBreaks) {
  struct Case {
    std::function<void(Engine&)> breakIt;
    std::string reported;
  };
  const Case cases[] = {
      {[](Engine& e) { e.prefs().SetInt(prefkeys::Gold, -50); }, "gold is below zero: -50"},
      {[](Engine& e) { e.prefs().SetInt(prefkeys::Level(5), 1); }, "\"level5\" was written"},
      {[](Engine& e) { e.prefs().SetInt(prefkeys::TimeTrialLevel(12), 1); }, "\"TimeTrialLevel12\" was written"},
      {[](Engine& e) { e.log().Warning("The banner could not be placed"); }, "a warning line: The banner could not"},
      {[](Engine& e) { e.log().Error("MainMenuUI.Start failed"); }, "an error line: MainMenuUI.Start failed"},
  };
  for (const Case& c : cases) {
    engine().prefs().DeleteAll();
    ASSERT_EQ(FrameReport(), "");
    c.breakIt(engine());
    EXPECT_NE(FrameReport().find(c.reported), std::string::npos) << c.reported;
  }
}

TEST_F(InvariantCheckerTest, OrdinaryWritesAndAStoreThatReachedTheDiskPass) {
  engine().prefs().SetInt(prefkeys::Gold, 750);
  engine().prefs().SetInt(prefkeys::LevelCount, 3);
  engine().prefs().SetString("levelName", "level3");  // a key that only looks like a mark
  EXPECT_EQ(FrameReport(), "");
  engine().prefs().DeleteKey(prefkeys::LevelCount);
  EXPECT_EQ(FrameReport(), "");
}

TEST_F(InvariantCheckerTest, ACatalogueWithoutExactlyOneEquippedRifleAndShotgunIsReported) {
  std::string catalogue = testing_support::ReadBytes(std::filesystem::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml");
  engine().prefs().SetString(prefkeys::Persistent, dir_.path().string());
  std::ofstream(dir_.path() / "Weapons.xml") << catalogue;
  EXPECT_EQ(FrameReport(), "");

  // A second rifle equipped beside the first.
  const auto second = catalogue.find("<Equiped>false</Equiped>");
  ASSERT_NE(second, std::string::npos);
  catalogue.replace(second, std::string("<Equiped>false</Equiped>").size(), "<Equiped>true</Equiped>");
  std::ofstream(dir_.path() / "Weapons.xml") << catalogue;
  EXPECT_NE(FrameReport().find("has 2 equipped rifles and 1 equipped shotguns"), std::string::npos);
}

}  // namespace
}  // namespace ms
