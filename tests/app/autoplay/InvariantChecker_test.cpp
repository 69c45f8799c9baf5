/*
 * Drives an InvariantChecker against a running game and checks which changes it reports and which
 * it lets pass. The fixture slips a WatchedPrefPersistence between the session's preferences and
 * their real persistence, and hands the same layer to the checker. A test changes preferences, log
 * lines or files, steps the engine, then calls Check, where an empty string stands for nothing to
 * report. CheckCaughtUp is used where memory and disk have to be compared without waiting for more
 * frames.
 */
#include "app/autoplay/InvariantChecker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/GameSession.h"
#include "app/autoplay/WatchedPrefPersistence.h"
#include "foundation/PrefKeys.h"
#include "mission/GameplayControl.h"
#include "platform/store/AtomicFile.h"
#include "platform/FileFaults.h"
#include "platform/store/FileFaultInjector.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A game on a store in a folder of its own, its writes watched, no scene loaded.
class InvariantCheckerTest : public ::testing::Test {
 protected:
  InvariantCheckerTest() {
    SessionOptions options;
    options.dataDirectory = dir_.path();
    // The raw pointer is taken before ownership of the layer is handed back. The hook must have
    // run by the time checker_ is built below, because watched_ is read there.
    options.wrapPersistence = [this](std::unique_ptr<PrefPersistence> inner) {
      auto layer = std::make_unique<WatchedPrefPersistence>(std::move(inner));
      watched_ = layer.get();
      return layer;
    };
    session_.emplace(options);
    checker_.emplace(engine(), watched_);
  }
  // The checker goes first since it was given the engine and the layer, which both go with the
  // session. dir_ is destroyed after this body, so the folder outlives the store that writes in
  // it.
  ~InvariantCheckerTest() override {
    checker_.reset();
    session_.reset();
  }
  Engine& engine() { return session_->engine(); }
  // Steps before checking, so a change made just before the call is judged in the very next frame.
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
    // Clears what the previous case left, such as gold at -50, which would otherwise still be
    // below zero here.
    engine().prefs().DeleteAll();
    // The empty report shows that the next one comes from this case alone and that an earlier log
    // line is not reported twice.
    ASSERT_EQ(FrameReport(), "");
    c.breakIt(engine());
    EXPECT_NE(FrameReport().find(c.reported), std::string::npos) << c.reported;
  }
}

TEST_F(InvariantCheckerTest, AClearedMarkPassesOnlyForTheMissionBeingWon) {
  engine().prefs().SetInt(prefkeys::LevelCount, 3);
  session_->StartScene(3);
  for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(FrameReport(), "");
  GameplayControl& control = *GameplayControl::instance;
  ASSERT_EQ(control.levelNumber, 3);
  // Mission 3 is the one being played: its mark is reported while it is not won and passes once it
  // is, while a mark for mission 4 is reported even then.
  const struct {
    bool won;
    int marked;
    bool reported;
  } cases[] = {{false, 3, true}, {true, 3, false}, {true, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "won " << c.won << ", level" << c.marked);
    control.isCleared = c.won;
    // The first two cases both mark level 3, so the key is removed to make the second write a real
    // change. The removal gets a frame of its own, which must pass.
    engine().prefs().DeleteKey(prefkeys::Level(c.marked));
    ASSERT_EQ(FrameReport(), "");
    engine().prefs().SetInt(prefkeys::Level(c.marked), 1);
    EXPECT_EQ(FrameReport().find(fmt::format("\"level{}\" was written", c.marked)) != std::string::npos, c.reported);
  }
}

TEST_F(InvariantCheckerTest, OrdinaryWritesAndAStoreThatReachedTheDiskPass) {
  engine().prefs().SetInt(prefkeys::Gold, 750);
  engine().prefs().SetInt(prefkeys::LevelCount, 3);
  engine().prefs().SetString("levelName", "level3");  // a key that only looks like a mark
  EXPECT_EQ(FrameReport(), "");
  engine().prefs().DeleteKey(prefkeys::LevelCount);
  EXPECT_EQ(FrameReport(), "");
  EXPECT_EQ(checker_->CheckCaughtUp().value_or(""), "");
}

// A full disk makes the store on disk differ from memory; the report says why (the disk is full),
// not merely that a key is missing there.
TEST_F(InvariantCheckerTest, AFullDiskIsReportedAsSuchRatherThanAsADifference) {
  testing_support::InjectedFaults faults;
  FileFaultInjector::SetDiskFull(dir_.path(), true);
  engine().prefs().SetInt("GameStart", 1);
  std::string report;
  // Stops at the first report, as the frame in which the failed write shows is not fixed. If 31
  // frames bring none, CheckCaughtUp has to.
  for (int frame = 0; frame < 31 && report.empty(); ++frame) report = FrameReport();
  if (report.empty()) report = checker_->CheckCaughtUp().value_or("");
  EXPECT_NE(report.find("no space left on device"), std::string::npos) << report;
}

// A disk that loses the writes to one key, as a broken writer would.
class ForgetfulDisk final : public PrefPersistence {
 public:
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override {
    std::vector<std::pair<std::string, PrefValue>> entries;
    for (const auto& [key, value] : stored) entries.emplace_back(key, value);
    return entries;
  }
  void Commit(PrefBatch batch) override {
    for (auto& [key, value] : batch.changes) {
      // Drops sets and deletions of this key alike.
      if (key == "gold") continue;
      // A change without a value is a deletion.
      if (value) stored[key] = *value;
      else stored.erase(key);
    }
  }
  // Claims success even after dropping a write, so only comparing the contents can reveal the
  // loss.
  bool Flush() override { return true; }
  std::map<std::string, PrefValue> stored;
};

TEST(InvariantCheckerDisk, AWriteTheDiskNeverGotIsReportedOnceTheWriterHasCaughtUp) {
  auto watched = std::make_unique<WatchedPrefPersistence>(std::make_unique<ForgetfulDisk>());
  WatchedPrefPersistence* layer = watched.get();
  EngineOptions options;
  options.prefs = std::make_unique<PrefStore>(std::move(watched));
  Engine engine(WithHeadlessHost(std::move(options)));
  InvariantChecker checker(engine, layer);
  // A key the disk does keep must pass both checks, which shows that the later report is due to
  // the lost key.
  engine.prefs().SetInt("LevelCount", 2);
  engine.Step();
  EXPECT_EQ(checker.Check().value_or(""), "");
  EXPECT_EQ(checker.CheckCaughtUp().value_or(""), "");
  engine.prefs().SetInt("gold", 900);
  engine.Step();
  // Within the writer's grace the frames pass; at the latest 30 frames on, the disk is compared.
  std::string report;
  // The step for the write has already run, so each turn checks first and steps after: the
  // thirtieth check comes 29 frames after the first.
  for (int frame = 0; frame < 30 && report.empty(); ++frame) {
    report = checker.Check().value_or("");
    engine.Step();
  }
  EXPECT_EQ(report, "the store on disk lacks \"gold\" (900 in memory)");
}

// The game writes the catalogue through the file layer, which tells the checker a file changed.
TEST_F(InvariantCheckerTest, ACatalogueWithoutExactlyOneEquippedRifleAndShotgunIsReported) {
  std::string catalogue = testing_support::ReadBytes(std::filesystem::path(MISSIONSHOOTER_ASSETS_DIR) / "Weapon.xml");
  engine().prefs().SetString(prefkeys::Persistent, dir_.path().string());
  WriteFileAtomically(dir_.path() / "Weapons.xml", catalogue);
  EXPECT_EQ(FrameReport(), "");

  // A second rifle equipped beside the first.
  const auto second = catalogue.find("<Equiped>false</Equiped>");
  ASSERT_NE(second, std::string::npos);
  // Only the first unequipped entry is switched. The report expected below counts two rifles and
  // one shotgun, so that entry has to be a rifle in the asset's order.
  catalogue.replace(second, std::string("<Equiped>false</Equiped>").size(), "<Equiped>true</Equiped>");
  WriteFileAtomically(dir_.path() / "Weapons.xml", catalogue);
  EXPECT_NE(FrameReport().find("has 2 equipped rifles and 1 equipped shotguns"), std::string::npos);
}

}  // namespace
}  // namespace ms
