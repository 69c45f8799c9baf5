// The window's sound: synthesising the bank at start-up, mixing one device buffer with the music
// and a full set of effects playing (SDL asks for one every 23 ms), and following the game's audio
// state after a frame of the largest mission.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchSession.h"
#include "app/GameAudio.h"
#include "app/Mixer.h"
#include "app/SoundBank.h"
#include "foundation/PrefKeys.h"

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

void BM_FollowAMissionFrame(benchmark::State& state) {
  BenchSession session;
  Engine& engine = session->engine();
  engine.prefs().SetInt(prefkeys::LevelCount, 59);
  engine.prefs().SetInt(prefkeys::Fire, 1);
  session->StartScene(3);
  engine.RunSeconds(5);
  const SoundBank bank;
  Mixer mixer(bank);
  GameAudio audio;
  for (auto _ : state) audio.Follow(engine, mixer);
  state.counters["enemies"] = static_cast<double>(engine.prefs().GetInt(prefkeys::TotalEnemies));
}
BENCHMARK(BM_FollowAMissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
