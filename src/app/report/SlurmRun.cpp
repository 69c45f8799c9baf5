/*
 * Plays a report's seeds as one Slurm job array and waits for it. PlaySeedsOnSlurm asks the
 * cluster for its array limit, cuts the seeds into tasks, writes the job script, submits it and
 * polls the queue until the tasks have ended or left it. Then it goes through the shard and writes
 * a failure record for each seed without a summary. Until the wait is over, an exception cancels
 * the submitted job through SubmittedJob.
 */
#include "app/report/SlurmRun.h"

#include <fmt/format.h>

#include <chrono>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/report/ProgramRun.h"
#include "app/report/SeedPool.h"
#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The states a task ends in; CANCELLED is the one a report does not outlive.
const std::set<std::string> kEndStates{"COMPLETED", "FAILED",   "CANCELLED",  "TIMEOUT",  "NODE_FAIL",
                                       "PREEMPTED", "BOOT_FAIL", "DEADLINE", "OUT_OF_MEMORY"};

// A word for the shell, whatever it holds.
std::string ShellWord(const std::string& text) {
  // Inside single quotes the shell treats only the quote itself as special, so each one closes the
  // word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "no answer" : line;
}

// The name must match the --output pattern in SlurmJobScript, where Slurm puts the task's index
// for %a; change both together.
fs::path TaskOutput(const fs::path& shard, std::uint64_t task) { return shard / fmt::format("task-{}.out", task); }

// Cancels the job unless it ended on its own.
class SubmittedJob {
 public:
  explicit SubmittedJob(std::string id) : id_(std::move(id)) {}
  ~SubmittedJob() {
    // Reached when an interrupt, a cancelled task or a silent scheduler throws out of the wait, so
    // the array does not play on for a report nobody collects.
    if (!ended_) RunProgram({"scancel", id_});
  }
  SubmittedJob(const SubmittedJob&) = delete;
  SubmittedJob& operator=(const SubmittedJob&) = delete;
  const std::string& id() const { return id_; }
  void Ended() { ended_ = true; }

 private:
  std::string id_;
  bool ended_ = false;
};

std::string Submit(const fs::path& jobScript, const TaskSlices& slices, const SlurmSettings& settings) {
  // Indexes start at 0, so ten tasks with a limit of four give --array=0-9%4, where the part after
  // % caps how many run at once.
  std::string array = fmt::format("--array=0-{}", slices.tasks - 1);
  if (settings.arrayLimit > 0) array += fmt::format("%{}", settings.arrayLimit);
  std::vector<std::string> command{"sbatch", "--parsable", array};
  if (!settings.partition.empty()) command.push_back("--partition=" + settings.partition);
  command.push_back(jobScript.string());
  const ProgramOutput submitted = RunProgram(command);
  // With --parsable, sbatch prints the id alone or the id, a semicolon and the cluster's name;
  // "4711;east" gives 4711.
  const std::string id = submitted.out.substr(0, submitted.out.find_first_of(";\n"));
  // The id goes on to squeue and scancel, so anything but plain digits counts as a refusal even
  // when sbatch reports success.
  if (submitted.status != 0 || id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
    throw SlurmError("the Slurm scheduler did not take the job: " + FirstLine(submitted.error + submitted.out));
  return id;
}

// Sleeps `seconds` in short steps, so an interrupt is heard at once.
void Pause(double seconds, const std::atomic<bool>* interrupted) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until && !(interrupted && *interrupted))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Each array task's last state, until every one has ended. Throws SlurmError when the job is
// cancelled or the scheduler stops answering.
std::map<std::uint64_t, std::string> WaitForTasks(SubmittedJob& job, const TaskSlices& slices, const SlurmSettings& settings,
                                                  const std::function<void(const SlurmProgress&)>& onProgress) {
  // Kept across polls, because a finished task may drop out of squeue's answer while others still
  // run; its last state seen must go on counting.
  std::map<std::uint64_t, std::string> states;
  const auto submitted = Clock::now();
  auto lastAnswer = submitted;
  bool listed = false;
  while (true) {
    if (settings.interrupted && *settings.interrupted) throw RunInterrupted("interrupted");
    // -r gives each array task a line of its own, -h drops the heading, and the format prints the
    // task's index and its state.
    const ProgramOutput queue = RunProgram({"squeue", "-h", "-r", "--states=all", "-j", job.id(), "-o", "%K %T"});
    // An unknown job id makes squeue fail although the scheduler did answer, so it must not count
    // as silence.
    const bool gone = queue.status != 0 && queue.error.find("Invalid job id") != std::string::npos;
    if (queue.status == 0 || gone) {
      lastAnswer = Clock::now();
      std::istringstream lines(queue.out);
      std::string task;
      std::string state;
      while (lines >> task >> state)
        if (task.find_first_not_of("0123456789") == std::string::npos) states[std::stoull(task)] = state;
      SlurmProgress progress{slices.tasks, 0, 0};
      for (const auto& [index, taskState] : states) {
        // One cancelled task ends the whole wait; the exception then has SubmittedJob cancel the
        // rest.
        if (taskState == "CANCELLED")
          throw SlurmError(fmt::format("the job array {} was cancelled (task {}); no report was written", job.id(), index));
        if (kEndStates.contains(taskState)) ++progress.ended;
        if (taskState == "RUNNING" || taskState == "COMPLETING") ++progress.running;
      }
      if (onProgress) onProgress(progress);
      if (progress.ended == slices.tasks) break;
      // Out of the queue before its end was seen (or never in it): the cluster forgot it; the
      // shard says the rest.
      const bool absent = queue.out.empty() || gone;
      // A job seen before and now absent is over at once. One not yet seen gets unreachableSeconds
      // from its submission, since a new job may take a while to show up.
      if (absent && (listed || Clock::now() - submitted > std::chrono::duration<double>(settings.unreachableSeconds)))
        break;
      listed = listed || !queue.out.empty();
    } else if (std::chrono::duration<double>(Clock::now() - lastAnswer).count() > settings.unreachableSeconds) {
      // Single failed polls are let pass; only a silence longer than unreachableSeconds since the
      // last answer gives up.
      throw SlurmError(fmt::format("the Slurm scheduler has not answered for {:.0f} s ({}); no report was written",
                                   settings.unreachableSeconds, FirstLine(queue.error)));
    }
    Pause(settings.pollSeconds, settings.interrupted);
  }
  return states;
}

}  // namespace

// The job script puts the name unquoted on an #SBATCH line, so spaces, quotes and line breaks have
// to be kept out.
bool IsPartitionName(const std::string& name) {
  return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.") ==
                              std::string::npos;
}

TaskSlices SliceSeeds(const SeedRange& seeds, std::uint64_t maxArraySize) {
  const std::uint64_t count = seeds.CountLessOne() + 1;
  // At least one, so that a limit of 0 does not divide by zero below.
  const std::uint64_t most = std::max<std::uint64_t>(1, maxArraySize);
  TaskSlices slices;
  // Both divisions round up. For 2500 seeds and a limit of 1001, each task takes 3 seeds and there
  // are 834 tasks, the last with a single seed; the highest index, 833, stays below the limit.
  slices.seedsPerTask = (count + most - 1) / most;
  slices.tasks = (count + slices.seedsPerTask - 1) / slices.seedsPerTask;
  return slices;
}

std::string SlurmJobScript(const std::string& self, const ReportPlan& plan, const TaskSlices& slices,
                           const fs::path& shard, const SlurmSettings& settings) {
  std::string escaped;  // a % of the folder's name is written %% in a Slurm file name
  for (char c : shard.string()) escaped += c == '%' ? std::string("%%") : std::string(1, c);
  escaped += "/task-%a.out";
  const std::string seeds = fmt::format("{}-{}", plan.seeds.first, plan.seeds.last);
  std::string script = fmt::format(
      "#!/bin/sh\n"
      "# Seeds {} of a missionshooter campaign report as one Slurm job array: task i plays slice i\n"
      "# ({} seeds a task) into the shard folder below, one autoplay at a time.\n"
      "# By hand: sbatch this file; once every task has ended, add the shard up with\n"
      "#   {} report build --from {} --out REPORT\n"
      "#SBATCH --job-name=missionshooter-report\n"
      "#SBATCH --array=0-{}{}\n"
      "#SBATCH --cpus-per-task=1\n"
      "#SBATCH --output=\"{}\"\n",
      seeds, slices.seedsPerTask, ShellWord(self), ShellWord(shard.string()), slices.tasks - 1,
      settings.arrayLimit > 0 ? fmt::format("%{}", settings.arrayLimit) : "", escaped);
  // Slurm stops reading #SBATCH lines at the first command, so this one has to come before exec.
  if (!settings.partition.empty()) script += "#SBATCH --partition=" + settings.partition + "\n";
  // exec puts the program in the shell's place, so its exit status is the task's. The :? makes the
  // shell stop with the message when the script runs outside an array; the doubled braces are
  // fmt's way to write single ones.
  script += fmt::format("exec {} report run --seeds {} --seeds-per-task {} --task \"${{SLURM_ARRAY_TASK_ID:?"
                        "submit this script with sbatch}}\"",
                        ShellWord(self), seeds, slices.seedsPerTask);
  for (const std::string& argument : plan.CampaignArguments()) script += " " + ShellWord(argument);
  // One autoplay at a time matches the single CPU asked for above.
  script += " --jobs 1 --into " + ShellWord(shard.string()) + "\n";
  return script;
}

// nullopt means only that scontrol failed. An answer without a readable MaxArraySize line falls
// back to the default at the end.
std::optional<std::uint64_t> MaxArraySize(std::string* whyNot) {
  const ProgramOutput config = RunProgram({"scontrol", "show", "config"});
  if (config.status != 0) {
    if (whyNot) *whyNot = FirstLine(config.error + config.out);
    return std::nullopt;
  }
  std::istringstream lines(config.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("MaxArraySize", 0) != 0) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) break;
    try {
      // stoull skips the blanks after the equals sign and stops at the first character that is no
      // digit.
      return std::stoull(line.substr(equals + 1));
    } catch (const std::exception&) {
      break;
    }
  }
  return 1001;  // Slurm's own default
}

TaskSlices PlaySeedsOnSlurm(const std::string& self, const ReportPlan& plan, const SlurmSettings& settings,
                      const fs::path& jobScript, const fs::path& shard,
                      const std::function<void(const SlurmProgress&)>& onProgress) {
  // The path stands between double quotes on the --output line and within a comment of the script;
  // a quote or a line break would end either early.
  if (shard.string().find_first_of("\"\n") != std::string::npos)
    throw SlurmError("a folder for a Slurm job may not hold quotes or line breaks: " + shard.string());
  std::string whyNot;
  const std::optional<std::uint64_t> largest = MaxArraySize(&whyNot);
  if (!largest) throw SlurmError("cannot reach the Slurm scheduler: " + whyNot);
  const TaskSlices slices = SliceSeeds(plan.seeds, *largest);
  WriteFileAtomically(jobScript, SlurmJobScript(self, plan, slices, shard, settings));
  fs::permissions(jobScript, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add);

  SubmittedJob job(Submit(jobScript, slices, settings));
  const std::map<std::uint64_t, std::string> states = WaitForTasks(job, slices, settings, onProgress);
  // Set only once the wait has returned, so a failure while writing the records below no longer
  // cancels anything.
  job.Ended();

  for (std::uint64_t task = 0; task < slices.tasks; ++task) {
    // Cut with the same seedsPerTask the script passes on, so these are the seeds the task was
    // given. The number of tasks was rounded up from them, so each index here has a slice.
    const std::optional<SeedRange> slice = SliceOf(plan.seeds, slices.seedsPerTask, task);
    const auto state = states.find(task);
    const std::string reason =
        fmt::format("its Slurm task {} of job {} ended {} without a summary (output: {})", task, job.id(),
                    state == states.end() ? "out of sight" : state->second, TaskOutput(shard, task).string());
    // Stops on equality after the body, because seed <= last would hold forever if last were the
    // largest 64-bit number.
    for (std::uint64_t seed = slice->first;; ++seed) {
      std::error_code error;
      // A task that failed midway may have finished some seeds; their summaries stay, and only the
      // seeds without one are recorded as failed.
      if (!fs::exists(FilesOf(shard, seed).summary, error)) WriteFailureRecord(shard, plan.OptionsFor(seed), reason);
      if (seed == slice->last) break;
    }
  }
  return slices;
}

}  // namespace ms
