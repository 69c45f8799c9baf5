#include "app/GameSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kits/EnemyDamage.h"
#include "kits/KitRandom.h"
#include "menus/LevelController.h"
#include "menus/MainMenuUI.h"
#include "mission/GameplayControl.h"
#include "platform/FileFaults.h"
#include "platform/store/FileFaultInjector.h"
#include "scenes/Scenes.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// A scene that cannot be built stops the game with the reason instead of playing on half-built.
TEST(GameSessionTest, AGameplaySceneThatCannotBeBuiltStopsWithTheReason) {
  testing_support::TempFolder assets{"ms-assets"};
  fs::copy(MISSIONSHOOTER_ASSETS_DIR, assets.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(assets.path() / "missions.json") << R"({"totalEnemies": [2147483647], "levelTimerAmount": [90],
    "arena": {"playerStart": [0, 0, 0], "firstRingRadius": 30, "ringStep": 6, "enemySpacing": 4, "enemyHitPoints": 100}})";
  SessionOptions options;
  options.assetsRoot = assets.path();
  GameSession session(std::move(options));
  try {
    session.StartScene(scenes::kGameplay);
    FAIL() << "the scene was built";
  } catch (const SceneBuildError& error) {
    EXPECT_THAT(error.what(), AllOf(HasSubstr("missions.json"), HasSubstr("totalEnemies[0]"), HasSubstr("from 0 to 500")));
  }
}

// A session says whether its store reached the disk, so that a run which lost frames can say so.
TEST(GameSessionTest, SavingEverythingSaysWhetherTheStoreReachedTheDisk) {
  testing_support::TempFolder folder{"ms-session"};
  testing_support::InjectedFaults faults;
  SessionOptions options;
  options.dataDirectory = folder.path();
  GameSession session(std::move(options));
  session.Boot();
  session.engine().Step();
  EXPECT_TRUE(session.SaveEverything());
  FileFaultInjector::SetDiskFull(folder.path(), true);
  session.engine().prefs().SetInt("gold", 1);
  EXPECT_FALSE(session.SaveEverything());
  FileFaultInjector::SetDiskFull(folder.path(), false);
  EXPECT_TRUE(session.SaveEverything()) << "the frames kept are written once there is room";
}

std::vector<float> Draws(std::optional<std::uint64_t> seed) {
  SessionOptions options;
  options.seed = seed;
  GameSession session(options);
  RandomStream& game = session.engine().random();
  return {game.Value(), game.Value(), KitRandom::Value(session.engine()), KitRandom::Value(session.engine())};
}

TEST(GameSessionTest, OneRunSeedSetsTheGamesAndTheKitsStreamsApart) {
  const std::vector<float> first = Draws(5);
  EXPECT_EQ(Draws(5), first);
  EXPECT_NE(Draws(6), first);
  // The game's and the kit's streams are not one stream.
  EXPECT_NE(first[0], first[2]);
  EXPECT_NE(first[1], first[3]);
}

// A host's services in front of the headless ones: links go to the host, the rest to the device.
class HostServices final : public Services {
 public:
  explicit HostServices(std::unique_ptr<HeadlessServices> device) : device_(std::move(device)) {}
  void Attach(Engine& engine) override { device_->Attach(engine); }
  void OpenURL(std::string_view url) override { opened.emplace_back(url); }
  void ShareText(std::string_view text) override { device_->ShareText(text); }
  void MoveTaskToBack() override { device_->MoveTaskToBack(); }
  NetworkReachability internetReachability() const override { return device_->internetReachability(); }
  std::string versionName() const override { return device_->versionName(); }
  std::string applicationIdentifier() const override { return device_->applicationIdentifier(); }
  LocalDateTime localNow() const override { return device_->localNow(); }
  std::int64_t utcNow() const override { return device_->utcNow(); }
  std::vector<std::string> opened;

 private:
  std::unique_ptr<HeadlessServices> device_;
};

TEST(GameSessionTest, AHostsServicesStandInFrontOfTheHeadlessOnes) {
  HostServices* host = nullptr;
  SessionOptions options;
  options.versionName = "3.1";
  options.wrapServices = [&host](std::unique_ptr<HeadlessServices> device) -> std::unique_ptr<Services> {
    auto wrapper = std::make_unique<HostServices>(std::move(device));
    host = wrapper.get();
    return wrapper;
  };
  GameSession session(std::move(options));
  ASSERT_EQ(&session.engine().services(), host);
  session.engine().services().OpenURL("https://quillory.example");
  EXPECT_EQ(host->opened, std::vector<std::string>{"https://quillory.example"});
  EXPECT_TRUE(session.services().openedUrls.empty());
  // The headless services the session hands out are the ones behind the host's.
  session.services().reachability = NetworkReachability::NotReachable;
  EXPECT_EQ(session.engine().services().internetReachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(session.engine().services().versionName(), "3.1");
}

// One player's way from the boot scene through a first mission to its win screen, played a frame
// at a time, reaching the menus and the mission through their `instance` fields as the game's own
// components do.
class MissionRun {
 public:
  explicit MissionRun(bool timeTrial) : timeTrial_(timeTrial), session_(Options(data_)) { session_.Boot(); }

  // Plays the next frame; false once the win screen is up.
  bool Frame() {
    Engine& engine = session_.engine();
    engine.Enter();
    ++frames_;
    if (stage_ == Stage::Menu && engine.loadedScene() == scenes::kMainMenu && frames_ > 150) {
      MainMenuUI::instance->OnPlay();
      if (timeTrial_) {
        MainMenuUI::instance->OnMode2();
        LevelController::instance->OnTimeTrialLevel(1);
      } else {
        MainMenuUI::instance->OnMode1();
        LevelController::instance->OpenClassicLevel(1);
      }
      Next(Stage::Loading);
    } else if (stage_ == Stage::Loading && engine.loadedScene() == scenes::kGameplay) {
      Next(Stage::Arming);
    } else if (stage_ == Stage::Arming && frames_ > 2) {
      EXPECT_EQ(&GameplayControl::instance->engine(), &engine) << "the mission controller of this run";
      for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>())
        enemy->ApplyDamage(enemy->hitPoints, Vector3::Forward(), {}, nullptr, true, false, nullptr, 0);
      Next(Stage::Won);
    } else if (stage_ == Stage::Won && GameplayControl::instance->WinCanvas->enabled()) {
      return false;
    }
    if (frames_ > 3000) {
      ADD_FAILURE() << "the run is stuck at stage " << static_cast<int>(stage_);
      return false;
    }
    engine.Step();
    return true;
  }

  // What the run leaves: every stored key and every line of its log, its own folder named DATA.
  std::vector<std::string> Outcome() {
    std::vector<std::string> lines;
    for (const auto& [key, value] : session_.engine().prefs().Entries())
      lines.push_back(key + " = " + WithoutFolder(PrefValueText(value)));
    for (const LogLine& line : session_.engine().log().lines())
      lines.push_back(std::to_string(line.frame) + ": " + WithoutFolder(line.text));
    return lines;
  }
  Engine& engine() { return session_.engine(); }

 private:
  enum class Stage { Menu, Loading, Arming, Won };
  static SessionOptions Options(const testing_support::TempFolder& data) {
    SessionOptions options;
    options.dataDirectory = data.path();
    options.storeDurability = SqlitePrefPersistence::Durability::Unsynced;
    return options;
  }
  static std::string PrefValueText(const PrefValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return '"' + *text + '"';
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    return std::to_string(std::get<float>(value));
  }
  std::string WithoutFolder(std::string text) const {
    const std::string folder = data_.path().string();
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
      text.replace(at, folder.size(), "DATA");
    return text;
  }
  void Next(Stage stage) {
    stage_ = stage;
    frames_ = 0;
  }

  bool timeTrial_;
  testing_support::TempFolder data_{"ms-run"};
  GameSession session_;
  Stage stage_ = Stage::Menu;
  int frames_ = 0;
};

std::vector<std::string> PlayedAlone(bool timeTrial) {
  MissionRun run(timeTrial);
  while (run.Frame()) {
  }
  return run.Outcome();
}

// Two engines in one process, frame by frame in turn, each through a mission of its own: each ends
// exactly as it does when it plays alone, so neither reached into the other's instances, flags,
// reward grants, countdown, catalogue folder or streams of chance.
TEST(GameSessionTest, TwoRunsSideBySideDoNotDisturbEachOther) {
  const std::vector<std::string> classicAlone = PlayedAlone(false);
  const std::vector<std::string> timeTrialAlone = PlayedAlone(true);
  EXPECT_THAT(classicAlone, ::testing::Contains("level1 = 1"));
  EXPECT_THAT(classicAlone, ::testing::Contains("gold = 750"));
  EXPECT_THAT(timeTrialAlone, ::testing::Contains("TimeTrialLevel1 = 1"));
  EXPECT_THAT(timeTrialAlone, ::testing::Not(::testing::Contains("level1 = 1")));

  MissionRun classic(false);
  MissionRun timeTrial(true);
  bool classicPlays = true, timeTrialPlays = true;
  while (classicPlays || timeTrialPlays) {
    if (classicPlays) classicPlays = classic.Frame();
    if (timeTrialPlays) timeTrialPlays = timeTrial.Frame();
  }
  EXPECT_EQ(classic.Outcome(), classicAlone);
  EXPECT_EQ(timeTrial.Outcome(), timeTrialAlone);
}

}  // namespace
}  // namespace ms
