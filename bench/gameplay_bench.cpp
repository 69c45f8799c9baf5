// One headless frame of the gameplay scene in mission 59, which has 32 enemies, with automatic
// fire on: the controller's progress step, the clock, the kit's player, weapons, enemies, health
// bars and the aiming ray of every frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "foundation/PrefKeys.h"

namespace ms {
namespace {

// A session on a data directory of its own, as a run has, so the player's catalogue can be kept.
class BenchSession {
 public:
  explicit BenchSession(std::filesystem::path assetsRoot = MISSIONSHOOTER_ASSETS_DIR) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ms-gameplay-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    SessionOptions options;
    options.dataDirectory = folder_;
    options.assetsRoot = std::move(assetsRoot);
    session_.emplace(std::move(options));
    session_->engine().log().SetKeepLines(false);
  }
  ~BenchSession() {
    session_.reset();
    std::filesystem::remove_all(folder_);
  }
  GameSession& operator*() { return *session_; }
  GameSession* operator->() { return &*session_; }

 private:
  std::filesystem::path folder_;
  std::optional<GameSession> session_;
};

void BM_GameplayFrame32EnemiesAutoFire(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  engine.prefs().SetInt(prefkeys::LevelCount, 59);
  engine.prefs().SetInt(prefkeys::Fire, 1);
  session->StartScene(3);
  engine.RunSeconds(5);  // past the camera wait and the screens' arrival: the mission in full play
  for (auto _ : state) engine.Step();
  state.counters["enemies"] = static_cast<double>(engine.prefs().GetInt(prefkeys::TotalEnemies));
  state.counters["killed"] = static_cast<double>(engine.prefs().GetInt(prefkeys::EnemyKilled));
}
BENCHMARK(BM_GameplayFrame32EnemiesAutoFire);

// Building the scene with every mission's set-up and enemies, as each restart and next mission does.
void BM_GameplaySceneLoad(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  session->StartScene(3);
  engine.Step();
  for (auto _ : state) {
    engine.LoadScene(3);
    engine.Step();
  }
}
BENCHMARK(BM_GameplaySceneLoad);

// The same with the largest mission table the game accepts: 90 missions and 5000 enemies in all.
void BM_GameplaySceneLoadLargestMissionTable(benchmark::State& state) {
  const std::filesystem::path assets = std::filesystem::temp_directory_path() / "ms-largest-missions-bench";
  std::filesystem::remove_all(assets);
  std::filesystem::copy(MISSIONSHOOTER_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  std::string counts;
  for (int n = 0; n < 90; ++n) counts += std::string(n ? ", " : "") + (n < 10 ? "500" : "0");
  std::ofstream(assets / "missions.json") << R"({"totalEnemies": [)" << counts << R"(], "levelTimerAmount": [90],
    "arena": {"playerStart": [0, 0, 0], "firstRingRadius": 30, "ringStep": 6, "enemySpacing": 4, "enemyHitPoints": 100}})";
  {
    BenchSession session(assets);
    Engine& engine = session->engine();
    session->StartScene(3);
    engine.Step();
    for (auto _ : state) {
      engine.LoadScene(3);
      engine.Step();
    }
  }
  std::filesystem::remove_all(assets);
}
BENCHMARK(BM_GameplaySceneLoadLargestMissionTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
