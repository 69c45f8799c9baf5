// A frame of the game drawn on the GPU, as the window draws it, through an off-screen OpenGL ES
// context (on a machine without a GPU, Mesa's software rasteriser; run with LP_NUM_THREADS=2 for
// the two cores the targets are set for). Mission 59 mid-firefight: the gameplay scene's step,
// the world, the HUD and the UI drawn and finished. Counters give the median and the 99th
// percentile of the frame times; a second case times the first frame of a mission, meshes,
// shaders and glyph atlas built.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSession.h"
#include "app/glhost/OffscreenContext.h"
#include "app/glhost/SystemFont.h"
#include "app/render/FrameRenderer.h"
#include "app/render/Gl.h"
#include "foundation/PrefKeys.h"

namespace ms {
namespace {

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void StartFirefight(BenchSession& session, int mission, int width, int height) {
  Engine& engine = session->engine();
  engine.screen().SetResolution(width, height);
  engine.prefs().SetInt(prefkeys::LevelCount, mission);
  engine.prefs().SetInt(prefkeys::Fire, 1);  // the gun fires by itself at what it aims at
  session->StartScene(3);
  engine.RunSeconds(5);
}

void BM_GpuGameplayFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  BenchSession session;
  StartFirefight(session, static_cast<int>(state.range(0)), width, height);
  Engine& engine = session->engine();
  OffscreenContext context(width, height);
  FrameRenderer renderer(LoadSystemFont());
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    renderer.Draw(engine, width, height);
    glFinish();
    milliseconds.push_back(Since(start));
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&](double q) { return milliseconds[static_cast<std::size_t>(q * static_cast<double>(milliseconds.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["solids"] = static_cast<double>(renderer.lastWorld().solids.size());
}
BENCHMARK(BM_GpuGameplayFrame)
    ->ArgNames({"mission", "width", "height"})
    ->Args({59, 1280, 720})
    ->Args({59, 1920, 1080})
    ->Unit(benchmark::kMillisecond);

// The game's own step in the same firefight, nothing drawn: what the renderer adds to a frame is
// the difference.
void BM_GameplayStepAlone(benchmark::State& state) {
  BenchSession session;
  StartFirefight(session, static_cast<int>(state.range(0)), 1280, 720);
  Engine& engine = session->engine();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_GameplayStepAlone)->ArgName("mission")->Arg(59)->Unit(benchmark::kMillisecond);

// From nothing on the GPU to a mission's first picture: shaders, meshes and the glyph atlas
// built, the frame drawn and finished.
void BM_FirstFrameOfAMission(benchmark::State& state) {
  BenchSession session;
  StartFirefight(session, static_cast<int>(state.range(0)), 1280, 720);
  Engine& engine = session->engine();
  OffscreenContext context(1280, 720);
  const FontFile font = LoadSystemFont();
  for (auto _ : state) {
    FrameRenderer renderer(font);
    renderer.Draw(engine, 1280, 720);
    glFinish();
  }
}
BENCHMARK(BM_FirstFrameOfAMission)->ArgName("mission")->Arg(59)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
