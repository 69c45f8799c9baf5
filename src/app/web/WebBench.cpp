#include "app/web/WebBench.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <vector>

#include "app/GameSession.h"
#include "app/web/WebGame.h"
#include "foundation/PrefKeys.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

constexpr int kFrames = 300;
constexpr int kWidth = 2532, kHeight = 1170;
constexpr float kDpi = 480;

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
    engine.prefs().SetInt(prefkeys::LevelCount, 59);
    engine.prefs().SetInt(prefkeys::Fire, 1);
    session.StartScene(3);
    engine.RunSeconds(5);
    if (FPSPlayer* player = engine.FindObjectOfType<FPSPlayer>()) player->hitPoints = 1e30f;
    for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>()) enemy->hitPoints = 1e30f;
    TouchAxes::SetAxis(engine, "Vertical", 1);
    engine.RunSeconds(4);
    TouchAxes::SetAxis(engine, "Vertical", 0);
    TouchAxes::SetAxis(engine, "Mouse X", 0.35f);

    // The page's clock ticks in tenths of a millisecond: the steps are timed together.
    const double stepsStart = emscripten_get_now();
    for (int i = 0; i < kFrames; ++i) engine.Step();
    const double stepMs = (emscripten_get_now() - stepsStart) / kFrames;
    std::vector<double> draws;
    emscripten_set_canvas_element_size("#canvas", kWidth, kHeight);
    auto renderer = MakeCanvasRenderer();
    double drawStart = 0;
    engine.SetDrawHook([&] {
      drawStart = emscripten_get_now();
      renderer->Draw(engine, kWidth, kHeight);
      // The picture made, not only asked for: reading a pixel waits for it.
      unsigned char pixel[4];
      glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
      draws.push_back(emscripten_get_now() - drawStart);
    });
    for (int i = 0; i < kFrames; ++i) engine.Step();
    std::cout << "bench: firefight in mission 59, " << kFrames << " frames; killed "
              << engine.prefs().GetInt(prefkeys::EnemyKilled) << '\n'
              << fmt::format("bench: step mean {:.3f} ms", stepMs) << '\n'
              << "bench: draw at " << kWidth << "x" << kHeight << " " << Figures(draws) << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace ms
