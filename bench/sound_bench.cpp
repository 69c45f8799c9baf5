// The window's sound: synthesising the bank at start-up, and mixing one device buffer with the
// music and a full set of effects playing (SDL asks for one every 23 ms).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/Mixer.h"
#include "app/SoundBank.h"

namespace ms {
namespace {

void BM_SynthesiseTheBank(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank;
    benchmark::DoNotOptimize(bank.music().data());
  }
}
BENCHMARK(BM_SynthesiseTheBank)->Unit(benchmark::kMillisecond);

void BM_MixABufferAtFullLoad(benchmark::State& state) {
  const SoundBank bank;
  Mixer mixer(bank);
  mixer.SetMusic(true, 1);
  mixer.SetVolume(0.7f);
  std::vector<std::int16_t> buffer(1024);
  for (auto _ : state) {
    while (mixer.effectsPlaying() < Mixer::kMaxEffects) mixer.PlayOnce(Effect::Shot, 0.5f);
    mixer.Mix(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixABufferAtFullLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
