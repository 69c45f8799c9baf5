// The command-line tools as a user meets them, each run as its own process from the built
// executable: the headless start (`--help`), the scenario suite, a 150-mission autoplay, the
// parent of a campaign report, whose peak memory (`parent_kB`, the report process alone, not its
// runs) should not grow with the seed count, and `report build` adding up synthetic summaries,
// whose peak (`build_kB`) should not either. Pin the program to one core (`taskset -c N`) to
// measure the tools on one core.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ms {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed with the object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "ms-tools-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Starts the executable with `arguments`, its output thrown away, from `folder` (which also holds
// its data directory through XDG_DATA_HOME, so nothing is written outside it).
pid_t Start(const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<std::string> words{MISSIONSHOOTER_EXECUTABLE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"XDG_DATA_HOME=" + (folder / "data").string(), "HOME=" + folder.string()};
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view text(*variable);
    if (!text.starts_with("XDG_DATA_HOME=") && !text.starts_with("HOME=")) variables.emplace_back(text);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error(std::string("cannot start ") + MISSIONSHOOTER_EXECUTABLE);
  return pid;
}

void Finish(benchmark::State& state, pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the command failed");
}

void Run(benchmark::State& state, const std::vector<std::string>& arguments) {
  TemporaryFolder folder;
  for (auto _ : state) Finish(state, Start(arguments, folder.path()));
}

// The peak resident memory of process `pid` itself, read while it runs; 0 once it is gone.
long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return 0;
}

void BM_HeadlessStart(benchmark::State& state) { Run(state, {"--help"}); }
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScenarioSuite(benchmark::State& state) {
  std::vector<std::string> arguments{"scenario"};
  for (const fs::directory_entry& entry : fs::directory_iterator(MISSIONSHOOTER_SCENARIO_DIR))
    if (entry.path().extension() == ".scenario") arguments.push_back(entry.path().string());
  std::sort(arguments.begin() + 1, arguments.end());
  Run(state, arguments);
}
BENCHMARK(BM_ScenarioSuite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoplayMissions(benchmark::State& state) {
  Run(state, {"autoplay", "--missions", std::to_string(state.range(0)), "--replay-log", "autoplay.replay"});
}
BENCHMARK(BM_AutoplayMissions)->ArgName("missions")->Arg(150)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the executable with `arguments` to its end, its peak memory sampled every 2 ms, in kB.
long PeakOfRun(benchmark::State& state, const std::vector<std::string>& arguments, const fs::path& folder) {
  const pid_t pid = Start(arguments, folder);
  long peak = 0;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    peak = std::max(peak, PeakKilobytes(pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the command failed");
  return peak;
}

// Seeds of a few missions each, four runs at a time.
void BM_ReportParentMemory(benchmark::State& state) {
  TemporaryFolder folder;
  long peak = 0;
  for (auto _ : state)
    peak = PeakOfRun(state,
                     {"report", "--seeds", "1-" + std::to_string(state.range(0)), "--missions", "20", "--jobs", "4",
                      "--out", "report"},
                     folder.path());
  state.counters["parent_kB"] = static_cast<double>(peak);
}
BENCHMARK(BM_ReportParentMemory)->ArgName("seeds")->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// `count` summaries in `shard`: one real 20-mission autoplay's, each seed's gold and times moved
// by a draw of its own, so that no two seeds' figures are alike.
void WriteSummaries(benchmark::State& state, const fs::path& folder, const fs::path& shard, int count) {
  Finish(state, Start({"autoplay", "--missions", "20", "--json", "template.json"}, folder));
  std::ifstream in(folder / "template.json");
  const nlohmann::json summary = nlohmann::json::parse(in);
  fs::create_directory(shard);
  for (int seed = 1; seed <= count; ++seed) {
    std::mt19937 draw(static_cast<unsigned>(seed));
    std::uniform_real_distribution<double> factor(0.7, 1.3);
    std::uniform_int_distribution<int> gold(-200, 400);
    nlohmann::json one = summary;
    one["run"]["seed"] = seed;
    int shift = 0;
    for (nlohmann::json& row : one["missionRows"]) {
      shift += gold(draw);
      row["goldAfter"] = std::max(0, row["goldAfter"].get<int>() + shift);
      row["gameSeconds"] = row["gameSeconds"].get<double>() * factor(draw);
      row["realSeconds"] = row["realSeconds"].get<double>() * factor(draw);
    }
    one["realSeconds"] = one["realSeconds"].get<double>() * factor(draw);
    std::ofstream(shard / ("seed-" + std::to_string(seed) + ".json")) << one.dump();
  }
}

// `report build` over synthetic summaries: its peak memory (`build_kB`) should not grow with them.
void BM_ReportBuildMemory(benchmark::State& state) {
  TemporaryFolder folder;
  WriteSummaries(state, folder.path(), folder.path() / "shard", static_cast<int>(state.range(0)));
  long peak = 0;
  for (auto _ : state) peak = PeakOfRun(state, {"report", "build", "--from", "shard", "--out", "report"}, folder.path());
  state.counters["build_kB"] = static_cast<double>(peak);
}
BENCHMARK(BM_ReportBuildMemory)->ArgName("summaries")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace ms
