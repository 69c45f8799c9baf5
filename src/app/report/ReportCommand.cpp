// `missionshooter report`: plan -> run -> build. The seeds of a campaign are played as separate
// autoplay processes on this machine (`--jobs`) or as a Slurm job array (`--slurm`), each leaving
// its summary in a shard folder; the summaries are then added up into report.json and report.html,
// the folder written whole and renamed into place. `report run` and `report build` are the two
// halves on their own, and `report plan` writes the job script for submitting by hand.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <thread>

#include "app/CommandErrors.h"
#include "app/Commands.h"
#include "app/OptionChecks.h"
#include "app/report/LocalRun.h"
#include "app/report/ReportBuild.h"
#include "app/report/ReportFolder.h"
#include "app/report/ReportPage.h"
#include "app/report/SeedPool.h"
#include "app/report/SeedRange.h"
#include "app/report/SlurmRun.h"
#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

namespace fs = std::filesystem;

// The most seeds one report plays: far past what any designer needs, and never near 2^64.
constexpr std::uint64_t kMostSeeds = 100'000'000;

// The pool polls this flag through the pointer that Pool() hands it; the handler does nothing but
// store, as little else is allowed inside a signal handler.
std::atomic<bool> interrupted{false};
std::atomic<int> interruptSignal{0};

extern "C" void OnReportInterrupt(int signal) {
  // The signal number is stored before the flag, so code that sees the flag set also finds the
  // number for its exit status.
  interruptSignal = signal;
  interrupted = true;
}

// Ctrl-C, a kill or a closed terminal: the runs are ended and nothing half-written stays. No
// SA_RESTART, so a wait for the children wakes up at once.
void HearInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnReportInterrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

// The campaign options as typed, shared by `report`, `report run` and `report plan`. Plan()
// dereferences the parsed seeds and mode without a test, so it may be called only after the checks
// in AddCampaignOptions have passed.
struct CampaignOptions {
  std::string seeds = "1-10";
  int missions = 150;
  double failRate = 0.2;
  std::string mode = "both";

  ReportPlan Plan() const {
    ReportPlan plan;
    plan.seeds = *ParseSeedRange(seeds);  // CLI11 checked it
    plan.missions = missions;
    plan.mode = *ParseMode(mode);
    plan.failRate = failRate;
    return plan;
  }
};

struct ReportCommandOptions {
  CampaignOptions campaign;
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one job
  // and caps big machines at kMostJobs.
  int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMostJobs)));
  std::string out;
  bool slurm = false;
  SlurmSettings cluster;
  // report build
  std::vector<std::string> from;
  // report run
  std::uint64_t seedsPerTask = 0;
  // Optional because task 0 is a real task: an empty value means that all the seeds are to be
  // played.
  std::optional<std::uint64_t> task;
  std::string into;
};

// The kernel's link to the running executable, so the child processes and the job script use this
// same binary however it was called, even by a bare name found on PATH.
std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

// A one-line progress display on standard error, silent when that is not a terminal. Each Draw
// returns to the line's start and overwrites it; the destructor erases it, so what is printed next
// starts on a clean line.
class ProgressBar {
 public:
  ProgressBar() : shown_(isatty(STDERR_FILENO) != 0) {}
  ~ProgressBar() {
    if (shown_) std::cerr << "\r\033[K" << std::flush;
  }
  void Draw(std::uint64_t done, std::uint64_t total, const std::string& what) const {
    if (!shown_) return;
    constexpr std::uint64_t kWidth = 30;
    // Integer division rounds down: 50 of 200 fills 7 of the 30 cells, and the bar is full only
    // when done reaches total. A total of 0 draws a full bar instead of dividing by zero.
    const std::uint64_t filled = total > 0 ? done * kWidth / total : kWidth;
    std::cerr << fmt::format("\r[{}{}] {}/{} {}\033[K", std::string(filled, '#'), std::string(kWidth - filled, '.'),
                             done, total, what)
              << std::flush;
  }

 private:
  bool shown_;
};

SeedPoolSettings Pool(int jobs, const SeedRange& seeds) {
  SeedPoolSettings pool;
  // No more processes than seeds: 16 jobs for 3 seeds gives 3. The minimum is taken in 64 bits and
  // cannot exceed `jobs`, so the cast back to int loses nothing.
  pool.parallel = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(jobs), seeds.CountLessOne() + 1));
  pool.interrupted = &interrupted;
  return pool;
}

int Interrupted() {
  std::cerr << "missionshooter: report interrupted; its runs were ended and nothing was written\n";
  // The shell's convention for a run ended by a signal: Ctrl-C (SIGINT, 2) gives 130. SIGINT also
  // stands in when no signal was recorded.
  return 128 + (interruptSignal ? interruptSignal.load() : SIGINT);
}

// Prints what the report came to; its exit status: 1 when a seed failed.
int Tell(const nlohmann::json& report, const fs::path& out, double wallSeconds) {
  const auto counted = report["seedsCounted"].get<std::uint64_t>();
  const auto played = report["seedsRun"].get<std::uint64_t>();
  std::cout << fmt::format("report: {} of {} seeds counted, written to {}\n", counted, played,
                           (out / "report.html").string());
  // Build passes 0 because it played nothing, which leaves out the speed. Otherwise 200 seeds in
  // 120 s print as 100.0 seeds a minute.
  if (wallSeconds > 0)
    std::cout << fmt::format("played in {:.1f} s: {:.1f} seeds a minute\n", wallSeconds, played * 60 / wallSeconds);
  for (const nlohmann::json& failed : report["failedSeeds"])
    std::cout << fmt::format("seed {} failed: {}\n  replay: {}\n", failed["seed"].get<std::uint64_t>(),
                             failed["reason"].get<std::string>(), failed["replay"].get<std::string>());
  return report["failedSeeds"].empty() ? 0 : 1;
}

// A counted seed's figures are all in report.json; a failed seed keeps its summary, output and
// replay log, and its Slurm task its output, for whoever looks into it.
void KeepOnlyFailures(const fs::path& runs, const nlohmann::json& report, const std::optional<TaskSlices>& slices,
                      const SeedRange& seeds) {
  // Ordered, because the task check below searches it by range as well as by single seed.
  std::set<std::uint64_t> failed;
  for (const nlohmann::json& f : report["failedSeeds"]) failed.insert(f["seed"].get<std::uint64_t>());
  std::error_code error;
  // The loop tests for the last seed after its work, not with `seed <= seeds.last`, which would
  // stay true forever if the last seed were the largest 64-bit value.
  for (std::uint64_t seed = seeds.first;; ++seed) {
    if (!failed.contains(seed)) {
      const SeedFiles files = FilesOf(runs, seed);
      for (const fs::path& file : {files.summary, files.log, files.replay}) RemoveFile(file);
    }
    if (seed == seeds.last) break;
  }
  if (slices)
    for (std::uint64_t task = 0; task < slices->tasks; ++task) {
      // Every task below slices->tasks has seeds, so the slice is dereferenced without a test.
      const SeedRange slice = *SliceOf(seeds, slices->seedsPerTask, task);
      // The two bounds meet exactly when no failed seed lies in the slice. With seed 7 failed,
      // slice 5-8 gives different positions and keeps its output; slice 9-12 gives the same
      // position twice and loses it.
      if (failed.lower_bound(slice.first) == failed.upper_bound(slice.last))
        RemoveFile(runs / fmt::format("task-{}.out", task));
    }
  // The folder stays as soon as one failure left something in it.
  if (fs::is_empty(runs, error)) fs::remove(runs, error);
}

// The whole command: play, add up, tidy, put in place. All work happens in the ReportFolder's own
// path, and the result appears at --out with Commit, so leaving earlier by an exception or an
// interrupt skips that step.
int Report(const ReportCommandOptions& command) {
  const ReportPlan plan = command.campaign.Plan();
  const CampaignSetup setup = SetupFromAssets();
  LoadChartLibrary();  // missing, it fails now rather than after every seed played
  HearInterrupts();
  const auto started = std::chrono::steady_clock::now();
  ReportFolder folder(command.out);
  // Absolute, because the path is handed to other processes and, with Slurm, to tasks on other
  // machines, which need not share this working directory.
  const fs::path runs = fs::absolute(folder.path() / "runs");
  fs::create_directory(runs);
  // Set by a Slurm run alone; KeepOnlyFailures uses it later to find the tasks' output files.
  std::optional<TaskSlices> slices;
  try {
    // Declared inside the try so that it is destroyed, and its line erased, before the handler
    // prints the interrupt message.
    const ProgressBar bar;
    if (command.slurm) {
      slices = PlaySeedsOnSlurm(Self(), plan, command.cluster, folder.path() / "job.sh", runs,
                                [&bar](const SlurmProgress& p) {
                                  bar.Draw(p.ended, p.tasks, fmt::format("tasks ended, {} running", p.running));
                                });
      RemoveFile(folder.path() / "job.sh");
    } else {
      // Shows an empty bar at once; the next drawing comes only when a first seed has ended, which
      // can take a while.
      bar.Draw(0, plan.seeds.CountLessOne() + 1, "seeds");
      PlaySeedsHere(Self(), plan, plan.seeds, Pool(command.jobs, plan.seeds), runs,
                    [&bar](std::uint64_t ended, std::uint64_t total) { bar.Draw(ended, total, "seeds"); });
    }
  } catch (const RunInterrupted&) {
    return Interrupted();
  }
  // Taken before the adding-up, so the printed speed covers the playing and not the report's own
  // work.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const nlohmann::json report = BuildReport(setup, {runs}, folder.path());
  // Has to follow BuildReport, which reads the summaries deleted here, and precede Commit, so that
  // the folder is put in place already tidied.
  KeepOnlyFailures(runs, report, slices, plan.seeds);
  folder.Commit();
  return Tell(report, command.out, wall);
}

// Adds up summaries that already exist. The --from folders are only read: unlike Report, it does
// not call KeepOnlyFailures, so the caller's files stay.
int Build(const ReportCommandOptions& command) {
  CheckReportDestination(command.out);  // before reading every summary, not after
  std::vector<fs::path> shards(command.from.begin(), command.from.end());
  const CampaignSetup setup = SetupFromAssets();
  ReportFolder folder(command.out);
  const nlohmann::json report = BuildReport(setup, shards, folder.path());
  folder.Commit();
  return Tell(report, command.out, 0);
}

// One slice of seeds (a Slurm task's) or all of them, played here into an existing folder.
int Run(const ReportCommandOptions& command) {
  const ReportPlan plan = command.campaign.Plan();
  SeedRange seeds = plan.seeds;
  if (command.task) {
    const std::optional<SeedRange> slice = SliceOf(plan.seeds, command.seedsPerTask, *command.task);
    // A task number beyond the last slice is no failure: it says so and exits with 0.
    if (!slice) {
      std::cout << fmt::format("report run: task {} has no seeds of {}\n", *command.task, command.campaign.seeds);
      return 0;
    }
    seeds = *slice;
  }
  std::error_code error;
  if (!fs::is_directory(command.into, error)) throw std::runtime_error("no folder to play into: " + command.into);
  HearInterrupts();
  try {
    PlaySeedsHere(Self(), plan, seeds, Pool(command.jobs, seeds), command.into, {});
  } catch (const RunInterrupted&) {
    return Interrupted();
  }
  // Failures are counted from the files, as PlaySeedsHere returns nothing. A summary that is
  // absent or unreadable counts as failed, and so does one whose "ending" is missing or is not
  // "finished".
  int failed = 0;
  for (std::uint64_t seed = seeds.first;; ++seed) {
    try {
      if (ReadSummary(FilesOf(command.into, seed).summary).value("ending", "") != "finished") ++failed;
    } catch (const ReportInputError&) {
      ++failed;
    }
    if (seed == seeds.last) break;
  }
  std::cout << fmt::format("report run: seeds {}-{} played into {}, {} failed\n", seeds.first, seeds.last, command.into,
                           failed);
  // Exit status 1 for even one failed seed lets a Slurm task show up as failed, although the other
  // seeds' summaries are there.
  return failed == 0 ? 0 : 1;
}

// The job script of a cluster run, for submitting by hand.
int Plan(const ReportCommandOptions& command) {
  const ReportPlan plan = command.campaign.Plan();
  std::error_code error;
  if (!fs::is_directory(command.into, error)) throw std::runtime_error("no folder to plan into: " + command.into);
  const fs::path shard = fs::absolute(command.into);
  // The cluster's array limit decides how many seeds share a task; 1001 is assumed when
  // MaxArraySize() gives no answer.
  const TaskSlices slices = SliceSeeds(plan.seeds, MaxArraySize().value_or(1001));
  const fs::path script = shard / "job.sh";
  WriteFileAtomically(script, SlurmJobScript(Self(), plan, slices, shard, command.cluster));
  // Adds the execute bits to whatever permissions the written file has, rather than replacing
  // them.
  fs::permissions(script, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  std::cout << fmt::format("report plan: {} tasks of {} seeds in {}\n  submit: sbatch {}\n  then:   {} report build "
                           "--from {} --out REPORT\n",
                           slices.tasks, slices.seedsPerTask, script.string(), script.string(), Self(), shard.string());
  return 0;
}

// CLI11 takes an empty string from a validator as acceptance and any other text as the error to
// show.
CLI::Validator SeedRangeCheck() {
  return CLI::Validator(
      [](const std::string& text) {
        const std::optional<SeedRange> range = ParseSeedRange(text);
        if (!range) return "not a seed range A-B with A <= B: \"" + text + "\"";
        // The count less one is compared because the full count of a range over all 64-bit seeds
        // would wrap to 0. Seeds 1-100000000 give 99999999 and pass; one seed more is refused.
        if (range->CountLessOne() >= kMostSeeds) return fmt::format("more than {} seeds: \"{}\"", kMostSeeds, text);
        return std::string();
      },
      "A-B", "seed range");
}

// Binds to the caller's struct, and the defaults shown in the help are the values its fields hold
// at this moment.
void AddCampaignOptions(CLI::App* sub, CampaignOptions& campaign) {
  sub->add_option("--seeds", campaign.seeds, "Seeds to play, A-B (both included) or one seed")
      ->check(SeedRangeCheck())
      ->capture_default_str();
  sub->add_option("--missions", campaign.missions, "Missions each campaign finishes")
      ->check(option_checks::Integer(1, std::numeric_limits<int>::max()))
      ->capture_default_str();
  sub->add_option("--fail-rate", campaign.failRate, "Share of mission attempts the bot loses on purpose")
      ->check(option_checks::Number(0, 1))
      ->capture_default_str();
  sub->add_option("--mode", campaign.mode, "classic, timetrial or both")
      ->check(CLI::IsMember({"classic", "timetrial", "both"}))
      ->capture_default_str();
}

void AddJobs(CLI::App* sub, int& jobs) {
  sub->add_option("--jobs", jobs, fmt::format("Campaigns played at a time (default: the number of cores; at most {})", kMostJobs))
      ->check(option_checks::Integer(1, kMostJobs));
}

void AddClusterOptions(CLI::App* sub, SlurmSettings& cluster) {
  sub->add_option("--partition", cluster.partition, "Slurm partition of the job array (default: the cluster's)")
      ->check(CLI::Validator(
          [](const std::string& text) { return IsPartitionName(text) ? std::string() : "not a partition name: \"" + text + "\""; },
          "NAME", "partition"));
  sub->add_option("--array-limit", cluster.arrayLimit, "Array tasks running at once (default: no limit)")
      ->check(option_checks::Integer(1, std::numeric_limits<int>::max()));
}

}  // namespace

// Registers the command and its three subcommands over one shared options object. CLI11 keeps
// references to its fields and runs the callback during parsing, after this function has returned,
// so the callback's shared_ptr keeps the object alive; `exitCode` is held by reference and must
// outlive the parse.
void AddReportCommand(CLI::App& app, int& exitCode) {
  auto command = std::make_shared<ReportCommandOptions>();
  auto* sub = app.add_subcommand("report", "Plays many seeded campaigns, here or on a Slurm cluster, and writes a page of plots");
  // None or one: with no subcommand, `report` itself runs all the steps.
  sub->require_subcommand(0, 1);
  AddCampaignOptions(sub, command->campaign);
  AddJobs(sub, command->jobs);
  // Not marked required, since `report run` and `report plan` have no use for it; the callback
  // demands it when `report` runs alone.
  sub->add_option("--out", command->out, "Folder the report is written to (replaces an earlier report only)")
      ->check(option_checks::OutputFolder());
  auto* slurm = sub->add_flag("--slurm", command->slurm, "Play the seeds as one Slurm job array (sbatch) and wait for it");
  AddClusterOptions(sub, command->cluster);
  // Cluster options without --slurm are refused rather than ignored, and --jobs is refused with
  // it, since the array limit takes its place there.
  sub->get_option("--partition")->needs(slurm);
  sub->get_option("--array-limit")->needs(slurm);
  sub->get_option("--jobs")->excludes(slurm);

  auto* build = sub->add_subcommand("build", "Adds up the autoplay summaries (autoplay --json) of some folders into a report");
  build->add_option("--from", command->from, "Folders of per-seed summaries, in any order")
      ->required()
      ->expected(1, -1)
      ->check(option_checks::NotEmpty());
  build->add_option("--out", command->out, "Folder the report is written to (replaces an earlier report only)")
      ->required()
      ->check(option_checks::OutputFolder());

  auto* run = sub->add_subcommand("run", "Plays seeds (or one task's slice of them) into a folder, a summary per seed");
  AddCampaignOptions(run, command->campaign);
  AddJobs(run, command->jobs);
  auto* perTask = run->add_option("--seeds-per-task", command->seedsPerTask, "Seeds each task plays")
                      ->check(option_checks::Integer(1));
  run->add_option("--task", command->task, "The task whose slice of seeds to play, from 0")
      ->check(option_checks::Integer(0))
      ->needs(perTask);
  // Each of the two options needs the other, so a task always comes with a slice size, and the
  // default size of 0 does not reach SliceOf.
  perTask->needs(run->get_option("--task"));
  run->add_option("--into", command->into, "Existing folder the seeds' files go to")
      ->required()
      ->check(option_checks::NotEmpty());

  auto* plan = sub->add_subcommand("plan", "Writes the Slurm job script of a report into a folder, to submit by hand");
  AddCampaignOptions(plan, command->campaign);
  AddClusterOptions(plan, command->cluster);
  plan->add_option("--into", command->into, "Existing folder (on a file system the nodes share) for the script and the seeds' files")
      ->required()
      ->check(option_checks::NotEmpty());

  sub->callback([command, sub, build, run, plan, &exitCode] {
    const bool whole = !sub->got_subcommand(build) && !sub->got_subcommand(run) && !sub->got_subcommand(plan);
    // Thrown outside ExitStatusOf so that it reaches CLI11 and is reported like any other missing
    // option, not as a failure of the command's work.
    if (whole && command->out.empty()) throw CLI::RequiredError("--out");
    exitCode = ExitStatusOf([&] {
      if (sub->got_subcommand(build)) return Build(*command);
      if (sub->got_subcommand(run)) return Run(*command);
      if (sub->got_subcommand(plan)) return Plan(*command);
      return Report(*command);
    });
  });
}

}  // namespace ms
