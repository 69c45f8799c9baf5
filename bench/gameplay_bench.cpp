// Headless frames of the gameplay scene: a mission in full play with nobody in range, the same
// mission with the player walked into the rings (a firefight), the scene load, and the frame of a
// `run --fast` session (store on disk, analytics file and printed lines included).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "BenchSession.h"
#include "app/Firefight.h"
#include "app/GameSession.h"
#include "app/RunOutput.h"
#include "foundation/PrefKeys.h"

namespace ms {
namespace {

// Mission `range(0)` in full play, past the camera wait and the screens' arrival.
void StartMission(GameSession& session, int mission) {
  Engine& engine = session.engine();
  engine.prefs().SetInt(prefkeys::LevelCount, mission);
  engine.prefs().SetInt(prefkeys::Fire, 1);
  session.StartScene(3);
  engine.RunSeconds(5);
}

void BM_GameplayFrame(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  StartMission(*session, static_cast<int>(state.range(0)));
  for (auto _ : state) engine.Step();
  state.counters["enemies"] = static_cast<double>(engine.prefs().GetInt(prefkeys::TotalEnemies));
}
BENCHMARK(BM_GameplayFrame)->ArgName("mission")->Arg(59)->Arg(90);

// Mission `range(0)` mid-firefight (app/Firefight.h), as the browser's ?bench=firefight measures it.
void BM_GameplayFirefightFrame(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  StartFirefight(*session, static_cast<int>(state.range(0)));
  for (auto _ : state) engine.Step();
  state.counters["killed"] = static_cast<double>(engine.prefs().GetInt(prefkeys::EnemyKilled));
}
BENCHMARK(BM_GameplayFirefightFrame)->ArgName("mission")->Arg(59);

// Loads the gameplay scene once, then again in every iteration, as each restart and next mission does.
void ReloadGameplayScene(benchmark::State& state, BenchSession& session) {
  Engine& engine = session->engine();
  session->StartScene(3);
  engine.Step();
  for (auto _ : state) {
    engine.LoadScene(3);
    engine.Step();
  }
}

// Building the scene with every mission's set-up. scene_kB
// is the heap the loaded scene holds over the boot scene in its place, before any mission starts.
void BM_GameplaySceneLoad(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  ReloadGameplayScene(state, session);
  engine.LoadScene(0);
  engine.Step();
  const double boot = static_cast<double>(mallinfo2().uordblks);
  engine.LoadScene(3);
  engine.Step();
  state.counters["scene_kB"] = (static_cast<double>(mallinfo2().uordblks) - boot) / 1024;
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
    BenchSession session(/*analyticsFile=*/false, assets);
    ReloadGameplayScene(state, session);
  }
  std::filesystem::remove_all(assets);
}
BENCHMARK(BM_GameplaySceneLoadLargestMissionTable)->Unit(benchmark::kMillisecond);

// A frame as `run --fast` steps it inside mission 59: the store on disk, the analytics file and
// the printed lines (to a file, as a redirected run). `x_real_time` is frame time / wall time.
void BM_RunFastMissionFrame(benchmark::State& state) {
  BenchSession session(/*analyticsFile=*/true);
  Engine& engine = session->engine();
  std::ofstream out("/dev/null");
  RunOutput output(engine, out, /*colours=*/false);
  StartMission(*session, 59);
  for (auto _ : state) engine.Step();
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * engine.frameSeconds(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunFastMissionFrame);

}  // namespace
}  // namespace ms
