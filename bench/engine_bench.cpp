// One headless frame of a large scene, and resuming many waiting sequences.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class Empty final : public Component {};

void BM_FrameOf1000Objects(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  for (int i = 0; i < 1000; ++i) engine.CreateObject("Object" + std::to_string(i)).AddComponent<Empty>();
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameOf1000Objects);

// Each sequence waits one frame at a time, forever.
class Ticker final : public Component {
 public:
  Sequence Tick() {
    for (;;) co_await NextFrame{};
  }
};

void BM_Resume1000Sequences(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  for (int i = 0; i < 1000; ++i) {
    Ticker& ticker = engine.CreateObject("Ticker" + std::to_string(i)).AddComponent<Ticker>();
    ticker.StartSequence(ticker.Tick());
  }
  engine.Step();
  for (auto _ : state) {
    engine.time().BeginFrame(1.0 / 30);
    engine.sequences().ResumeTimed();
  }
}
BENCHMARK(BM_Resume1000Sequences);

}  // namespace
}  // namespace ms
