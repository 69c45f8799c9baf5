// A frame of the desktop game at 1280 by 720 with the software renderer: the gameplay scene's
// step, the first-person world and the UI drawn, as the window runs it. Counters give the median
// and the 99th percentile of the frame times.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchSession.h"
#include "app/desktop/FramePainter.h"
#include "app/desktop/OffscreenCanvas.h"
#include "foundation/PrefKeys.h"

namespace ms {
namespace {

void BM_DesktopGameplayFrame(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  engine.screen().SetResolution(1280, 720);
  engine.prefs().SetInt(prefkeys::LevelCount, static_cast<int>(state.range(0)));
  engine.prefs().SetInt(prefkeys::Fire, 1);
  session->StartScene(3);
  engine.RunSeconds(5);
  OffscreenCanvas canvas(1280, 720);
  FramePainter painter(FindUiFont());

  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step();
    painter.Paint(canvas.renderer(), engine);
    SDL_RenderPresent(&canvas.renderer());
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  const auto at = [&](double q) { return milliseconds[static_cast<std::size_t>(q * static_cast<double>(milliseconds.size() - 1))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["enemies"] = static_cast<double>(engine.prefs().GetInt(prefkeys::TotalEnemies));
}
BENCHMARK(BM_DesktopGameplayFrame)->ArgName("mission")->Arg(59)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms
