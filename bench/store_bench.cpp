// A weapon purchase in the menu's store as the frames see it. One 30 fps frame is 33 ms and a
// purchase should take under 2 ms of it. Each benchmark reports the median and the 99th
// percentile of single purchases:
// - InlineSave: the confirmation with Weapons.xml written whole, synced and read back inside the
//   handler, as one frame would pay for it if the write ran on the game thread;
// - Confirm and Outcome: what the store does now, the confirmation handing the write to a thread
//   of its own, and the frame that takes the write's outcome (WeaponData::kSaveFrames frames
//   later) reading the file back, waiting only if the write has not landed by then.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::microseconds(33333);

double Percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1))];
}

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The store of the menu with its file in a folder of its own, rifle 2 on offer before each run.
class StoreUnderTest {
 public:
  StoreUnderTest() : folder_(fs::temp_directory_path() / ("store-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    engine_ = std::make_unique<Engine>(WithHeadlessHost(std::move(options)));
    WeaponData::SetEnginePersistentDataPath(folder_.string());
    store_ = &engine_->CreateObject("WeaponData").AddComponent<WeaponData>();
    engine_->Step();
  }
  ~StoreUnderTest() {
    engine_.reset();
    fs::remove_all(folder_);
  }
  WeaponData& Offer() {
    store_->weapons.weapons.rifleWeapons[1].buy = false;
    store_->weapons.weapons.rifleWeapons[1].price = 1500;
    engine_->prefs().SetInt(prefkeys::Gold, 1500);
    store_->OnRifle2();
    store_->OnBuyWeapon();
    return *store_;
  }
  bool Bought() const { return engine_->prefs().GetInt(prefkeys::Gold) == 0; }

 private:
  fs::path folder_;
  std::unique_ptr<Engine> engine_;
  WeaponData* store_ = nullptr;
};

void Report(benchmark::State& state, const char* name, const std::vector<double>& micros) {
  if (micros.empty()) return;
  state.counters[std::string(name) + "_median_us"] = Percentile(micros, 0.5);
  state.counters[std::string(name) + "_p99_us"] = Percentile(micros, 0.99);
}

void BM_StorePurchaseInlineSave(benchmark::State& state) {
  StoreUnderTest test;
  std::vector<double> frame;
  for (auto _ : state) {
    WeaponData& store = test.Offer();
    const auto start = Clock::now();
    store.OnYesPermission();
    store.FinishPendingSave();
    frame.push_back(MicrosSince(start));
  }
  Report(state, "frame", frame);
  if (!test.Bought()) state.SkipWithError("the purchase did not go through");
}
BENCHMARK(BM_StorePurchaseInlineSave)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_StorePurchase(benchmark::State& state) {
  StoreUnderTest test;
  std::vector<double> confirm;
  std::vector<double> outcome;
  for (auto _ : state) {
    WeaponData& store = test.Offer();
    auto start = Clock::now();
    store.OnYesPermission();
    confirm.push_back(MicrosSince(start));
    std::this_thread::sleep_for(kFrame * WeaponData::kSaveFrames);
    start = Clock::now();
    store.FinishPendingSave();
    outcome.push_back(MicrosSince(start));
  }
  Report(state, "confirm", confirm);
  Report(state, "outcome", outcome);
  if (!test.Bought()) state.SkipWithError("the purchase did not go through");
}
BENCHMARK(BM_StorePurchase)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
}  // namespace ms
