#include "app/GameSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "kits/KitRandom.h"
#include "platform/FileFaults.h"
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

// Puts the kit's default seed back for the tests that follow.
struct SeedGuard {
  ~SeedGuard() { KitRandom::SetSeed(KitRandom::kDefaultSeed); }
};

std::vector<float> Draws(std::optional<std::uint64_t> seed) {
  SessionOptions options;
  options.seed = seed;
  GameSession session(options);
  RandomStream& game = session.engine().random();
  return {game.Value(), game.Value(), KitRandom::Value(), KitRandom::Value()};
}

TEST(GameSessionTest, OneRunSeedSetsTheGamesAndTheKitsStreamsApart) {
  SeedGuard guard;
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

}  // namespace
}  // namespace ms
