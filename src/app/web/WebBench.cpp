#include "app/web/WebBench.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <vector>

#include "app/Firefight.h"
#include "app/GameSession.h"
#include "app/web/WebGame.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

constexpr int kFrames = 300;
constexpr int kStepBlocks = 11;
constexpr int kDrawTurn = 30;
// The phone's screen: 844 by 390 CSS pixels at three device pixels each.
constexpr int kWidth = 2532, kHeight = 1170;
constexpr float kPixelsPerPoint = 3;
constexpr float kDpi = 160 * kPixelsPerPoint;

std::string Figures(std::vector<double> milliseconds) {
  std::sort(milliseconds.begin(), milliseconds.end());
  const double median = milliseconds[milliseconds.size() / 2];
  const double p95 = milliseconds[milliseconds.size() * 95 / 100];
  return fmt::format("median {:.3f} ms, 95th percentile {:.3f} ms", median, p95);
}

}  // namespace

int RunFirefightBench() {
  try {
    SessionOptions options;
    options.screen.SetResolution(kWidth, kHeight);
    options.screen.dpi = kDpi;
    GameSession session(options);
    Engine& engine = session.engine();
    engine.log().SetKeepLines(false);
    StartFirefight(session, 59);

    // The page's clock ticks in tenths of a millisecond: the steps are timed in blocks, and the
    // median block is the figure (the browser compiles the hot code again, faster, as it runs).
    std::vector<double> stepBlocks;
    for (int block = 0; block < kStepBlocks; ++block) {
      const double start = emscripten_get_now();
      for (int i = 0; i < kFrames; ++i) engine.Step();
      stepBlocks.push_back((emscripten_get_now() - start) / kFrames);
    }
    std::sort(stepBlocks.begin(), stepBlocks.end());
    const double stepMs = stepBlocks[stepBlocks.size() / 2];
    emscripten_set_canvas_element_size("#canvas", kWidth, kHeight);
    auto renderer = MakeCanvasRenderer();
    // Every pixel of the world and the world at the scale the page draws it at on this screen, in
    // turns of kDrawTurn frames, so that the machine's other work weighs on both alike (and the
    // world's picture is not made again at every frame).
    const float scales[2] = {1.0f, FrameRenderer::WorldScaleForDensity(kPixelsPerPoint)};
    std::vector<double> draws[2];
    int frame = 0;
    engine.SetDrawHook([&] {
      const int at = frame++ / kDrawTurn % 2;
      renderer->SetWorldScale(scales[at]);
      const double drawStart = emscripten_get_now();
      renderer->Draw(engine, kWidth, kHeight);
      // The picture made, not only asked for: reading a pixel waits for it.
      unsigned char pixel[4];
      glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
      draws[at].push_back(emscripten_get_now() - drawStart);
    });
    for (int i = 0; i < 2 * kFrames; ++i) engine.Step();
    std::cout << "bench: firefight in mission 59, " << kFrames << " frames; killed "
              << engine.prefs().GetInt(prefkeys::EnemyKilled) << '\n'
              << fmt::format("bench: step {:.1f} us (the median of {} blocks of {} frames)", stepMs * 1000, kStepBlocks, kFrames) << '\n';
    for (int at = 0; at < 2; ++at)
      std::cout << fmt::format("bench: draw at {}x{}, the world at {:.0f}%: ", kWidth, kHeight, scales[at] * 100)
                << Figures(draws[at]) << '\n';
    std::cout << std::flush;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace ms
