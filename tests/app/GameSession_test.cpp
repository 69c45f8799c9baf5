#include "app/GameSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace ms
