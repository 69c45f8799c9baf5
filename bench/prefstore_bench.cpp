// The PrefStore as a frame sees it: reads and writes in memory, and the end-of-frame commit to the
// SQLite file, whose disk work happens on the writer thread. The commit is timed frame by frame so
// that the median and the 99th percentile show (counters median_us, p99_us, max_us).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace ms {
namespace {

void BM_GetInt(benchmark::State& state) {
  PrefStore store;
  for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key100"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
  PrefStore store;
  for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
  std::int32_t value = 0;
  for (auto _ : state) store.SetInt("key100", ++value);  // a new value each time: a real write
}
BENCHMARK(BM_SetInt);

// The floor for BM_SetInt: the same write straight into a hash map.
void BM_BareMapAssign(benchmark::State& state) {
  std::unordered_map<std::string, std::int32_t> map;
  for (int i = 0; i < 200; ++i) map["key" + std::to_string(i)] = i;
  const std::string key = "key100";
  std::int32_t value = 0;
  for (auto _ : state) {
    map[key] = ++value;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareMapAssign);

// A key set once per frame and the frame's commit, as the mission clock's store writes do.
void BM_SetIntAndCommitFrame(benchmark::State& state) {
  PrefStore store;
  for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
  std::int32_t value = 0;
  for (auto _ : state) {
    store.SetInt("key100", ++value);
    store.CommitFrame();
  }
}
BENCHMARK(BM_SetIntAndCommitFrame);

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ms-prefs-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Frames back to back, each changing `range(0)` keys: the writer is busy all the time, the worst
// case for the frame's side of the queue.
void BM_CommitFrame(benchmark::State& state) {
  TempFolder folder;
  PrefStore store(SqlitePrefPersistence::Open(folder.path() / "prefs.sqlite").persistence);
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back("key" + std::to_string(i));
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));

  std::int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& key : keys) store.SetInt(key, frame);
    const auto start = std::chrono::steady_clock::now();
    store.CommitFrame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
  }
  store.Flush();

  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(20)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ms
