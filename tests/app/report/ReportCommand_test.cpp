// The report command through the real binary: bad input, a small report written whole, an
// earlier report replaced and nothing else ever, the steps on their own adding up to the same
// report, and a report killed leaving no runs and no partial folder.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/BinaryRun.h"
#include "platform/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using ms::testing_support::Outcome;
using ms::testing_support::ReadBytes;
using ms::testing_support::ReadOnlyFolder;
using ms::testing_support::RunBinary;
using ms::testing_support::RunBinaryIn;
using ms::testing_support::RunShell;
using ms::testing_support::TempFolder;

// Counts line ends, so a last line without one is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Whatever is left beside the report: only the report itself.
std::vector<std::string> Entries(const fs::path& folder) {
  // A directory iterator has no set order, hence the sort before names are compared with a list.
  // Folders inside are named but not entered.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a temporary folder of its own. Out only names a path in it and creates nothing,
// so whatever a run leaves beside its report shows up in that folder's entries.
class ReportCommandTest : public ::testing::Test {
 protected:
  std::string Out(const std::string& name = "report") const { return (dir_.path() / name).string(); }
  TempFolder dir_{"report"};
};

TEST_F(ReportCommandTest, BadInputIsAOneLineErrorAndWritesNothing) {
  std::ofstream(dir_.path() / "afile") << "not a folder";
  struct Case {
    std::string arguments;
    int status;
    std::string named;
  };
  // Status 2 goes with arguments refused as they stand, an --out that is a plain file among them;
  // status 1 goes with folders found missing.
  const Case cases[] = {
      {"--seeds 9-3 --out " + Out(), 2, "9-3"},
      {"--seeds '' --out " + Out(), 2, "seed range"},
      {"--seeds 1-x --out " + Out(), 2, "1-x"},
      {"--jobs 0 --out " + Out(), 2, "--jobs"},
      {"--jobs 100000 --out " + Out(), 2, "--jobs"},
      {"--seeds 1-200000000 --out " + Out(), 2, "more than"},
      {"--partition 'a b' --slurm --out " + Out(), 2, "partition"},
      {"--array-limit 4 --out " + Out(), 2, "--slurm"},
      {"--missions 0 --out " + Out(), 2, "--missions"},
      {"--fail-rate 2 --out " + Out(), 2, "--fail-rate"},
      {"--mode arcade --out " + Out(), 2, "arcade"},
      {"--seeds 1-2", 2, "--out"},
      {"--out " + Out("afile"), 2, "not a folder"},
      {"--fail-rate nan --out " + Out(), 2, "--fail-rate"},
      {"--missions 1e3 --out " + Out(), 2, "--missions"},
      {"--out ''", 2, "--out"},
      {"--out " + Out("missing/report"), 1, "missing/report"},
      {"build --out " + Out(), 2, "--from"},
      {"build --from " + Out("nowhere") + " --out " + Out(), 1, "nowhere is not a folder of summaries"},
      {"run --seeds 1 --into " + Out("nowhere"), 1, "no folder to play into"},
      {"run --seeds 1-4 --task 1 --into " + dir_.path().string(), 2, "--seeds-per-task"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunBinary("report --missions 1 " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << c.arguments << "\n" << run.output;
    EXPECT_LE(Lines(run.output), 2) << c.arguments << "\n" << run.output;  // CLI11 adds a help hint
  }
  // Checked once after the cases: a report or partial folder left by one of them would show here.
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"afile"});
}

TEST_F(ReportCommandTest, AFolderThatTakesNoFilesIsAnErrorAndLeavesNothing) {
  const fs::path locked = dir_.path() / "locked";
  fs::create_directory(locked);
  ReadOnlyFolder readOnly(locked);
  // Where write permission does not bind, as for root, the report folder would be created and
  // there is no error to look for.
  if (!readOnly.works()) GTEST_SKIP() << "this file system lets every user write";
  const Outcome run = RunBinary("report --seeds 1 --missions 1 --out " + (locked / "report").string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot create the report folder"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(ReportCommandTest, ASmallReportIsWrittenWholeAndReplacesTheEarlierOne) {
  // The folder passes for an earlier report by the files in it, so it may be replaced; a folder
  // with other files is refused in a later test. The seedsRun of 99 must give way to 3.
  fs::create_directory(Out());
  std::ofstream(fs::path(Out()) / "report.json") << "{\"seedsRun\": 99}";
  std::ofstream(fs::path(Out()) / "report.html") << "an earlier report";
  const Outcome run = RunBinary("report --seeds 4-6 --missions 2 --mode classic --jobs 2 --out " + Out());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("3 of 3 seeds counted"), std::string::npos) << run.output;
  EXPECT_EQ(Entries(dir_.path()), std::vector<std::string>{"report"});  // no temporary folder left
  // Every seed counted: nothing kept beside the report but the report.
  EXPECT_EQ(Entries(Out()), (std::vector<std::string>{"report.html", "report.json"}));

  const auto report = nlohmann::json::parse(ReadBytes(fs::path(Out()) / "report.json"));
  EXPECT_EQ(report["seedsCounted"], 3);
  EXPECT_TRUE(report["failedSeeds"].empty());
  ASSERT_EQ(report["seeds"].size(), 3u);
  // Two jobs can finish in either order, yet the seeds stand in the order of their numbers.
  EXPECT_EQ(report["seeds"][0]["seed"], 4);
  EXPECT_EQ(report["seeds"][2]["seed"], 6);
  EXPECT_EQ(report["seedsRun"], 3);
  ASSERT_EQ(report["missions"].size(), 2u);
  EXPECT_EQ(report["missions"][1]["seeds"], 3);
  // The economy the runs played with, named where balancing edits it.
  const std::string economy = (fs::path(MISSIONSHOOTER_ASSETS_DIR) / "economy.json").string();
  EXPECT_EQ(report["economy"], economy);

  // The same seeds give the same figures, whatever ran beside them.
  const Outcome again = RunBinary("report --seeds 4-6 --missions 2 --mode classic --jobs 1 --out " + Out());
  ASSERT_EQ(again.status, 0) << again.output;
  const auto second = nlohmann::json::parse(ReadBytes(fs::path(Out()) / "report.json"));
  EXPECT_EQ(second["missions"], report["missions"]);

  const std::string page = ReadBytes(fs::path(Out()) / "report.html");
  // The chart library has to be in the page itself, since the checks below rule out a src
  // attribute and a link element.
  EXPECT_NE(page.find("uPlot"), std::string::npos);
  // Nothing is fetched: the page opens from disk.
  EXPECT_EQ(page.find(" src="), std::string::npos);
  EXPECT_EQ(page.find("<link"), std::string::npos);
  EXPECT_NE(page.find("Economy: <code>" + economy + "</code>"), std::string::npos);
}

// The refusal has to come before anything is played or built, which is why the parent folder is
// checked as well as the notes.
TEST_F(ReportCommandTest, AFolderThatIsNotAReportIsNeverReplaced) {
  const fs::path notes = dir_.path() / "notes";
  fs::create_directory(notes);
  std::ofstream(notes / "plan.txt") << "a designer's notes";
  const Outcome run = RunBinary("report --seeds 1 --missions 1 --out " + notes.string());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("holds files that are not a report"), std::string::npos) << run.output;
  EXPECT_EQ(ReadBytes(notes / "plan.txt"), "a designer's notes");
  EXPECT_EQ(Entries(dir_.path()), (std::vector<std::string>{"notes"}));  // nothing built beside it either
}

TEST_F(ReportCommandTest, TheStepsOnTheirOwnAddUpToTheSameReportInAnyOrder) {
  // Runs that are to be added up share these options, because build refuses summaries of differing
  // campaigns.
  const std::string campaign = "--missions 2 --mode classic --fail-rate 0.3";
  // Played in one go, this is the report that the built and byhand ones must match byte for byte.
  ASSERT_EQ(RunBinary("report --seeds 1-4 --jobs 2 " + campaign + " --out " + Out("whole")).status, 0);
  // Two shards played apart, added up in the other order.
  for (const char* name : {"early", "late"}) fs::create_directory(dir_.path() / name);
  ASSERT_EQ(RunBinary("report run --seeds 1-2 " + campaign + " --into " + Out("early")).status, 0);
  ASSERT_EQ(RunBinary("report run --seeds 3-4 " + campaign + " --into " + Out("late")).status, 0);
  const Outcome built = RunBinary("report build --from " + Out("late") + " " + Out("early") + " --out " + Out("built"));
  ASSERT_EQ(built.status, 0) << built.output;
  EXPECT_EQ(ReadBytes(fs::path(Out("built")) / "report.json"), ReadBytes(fs::path(Out("whole")) / "report.json"));

  // The job script, run as Slurm would run each of its tasks: the same report again.
  fs::create_directory(dir_.path() / "shard");
  // With PATH leading nowhere, plan can find no sbatch, so it has to write the script without
  // calling on Slurm.
  const Outcome planned = RunBinaryIn(dir_.path().string(), "PATH=/nonexistent",
                                      "report plan --seeds 1-4 " + campaign + " --into " + Out("shard"));
  ASSERT_EQ(planned.status, 0) << planned.output;
  const std::string script = ReadBytes(fs::path(Out("shard")) / "job.sh");
  // Four seeds with no --seeds-per-task make four tasks, numbered from 0. Slurm fills in the
  // task's number for %a.
  EXPECT_NE(script.find("#SBATCH --array=0-3\n"), std::string::npos) << script;
  EXPECT_NE(script.find("#SBATCH --output=\"" + Out("shard") + "/task-%a.out\""), std::string::npos) << script;
  // Slurm sets SLURM_ARRAY_TASK_ID for each task of an array; set by hand, it lets the tasks run
  // here one after another.
  for (int task = 0; task < 4; ++task)
    ASSERT_EQ(RunShell(fmt::format("SLURM_ARRAY_TASK_ID={} sh {}/job.sh >/dev/null 2>&1", task, Out("shard"))).status, 0);
  EXPECT_NE(RunShell(fmt::format("sh {}/job.sh 2>&1", Out("shard"))).output.find("submit this script with sbatch"),
            std::string::npos);
  ASSERT_EQ(RunBinary("report build --from " + Out("shard") + " --out " + Out("byhand")).status, 0);
  EXPECT_EQ(ReadBytes(fs::path(Out("byhand")) / "report.json"), ReadBytes(fs::path(Out("whole")) / "report.json"));

  // A task plays its slice alone.
  fs::create_directory(dir_.path() / "slice");
  // Tasks count from 0 and take three seeds each: task 0 has seeds 1 to 3, and task 1 is left with
  // seed 4.
  ASSERT_EQ(RunBinary("report run --seeds 1-4 --seeds-per-task 3 --task 1 " + campaign + " --into " + Out("slice")).status, 0);
  EXPECT_EQ(Entries(Out("slice")), (std::vector<std::string>{"seed-4.json"}));  // a finished seed keeps its summary only

  // Each seed counts once, and one report adds up one campaign.
  fs::create_directory(dir_.path() / "again");
  // The same seed from two different folders; naming one folder twice is a case of its own below,
  // with another message.
  fs::copy_file(fs::path(Out("early")) / "seed-1.json", fs::path(Out("again")) / "seed-1.json");
  fs::create_directory(dir_.path() / "other");
  ASSERT_EQ(RunBinary("report run --seeds 9 --missions 1 --mode classic --into " + Out("other")).status, 0);
  // A seed played with another economy file.
  fs::create_directory(dir_.path() / "economy");
  // A real summary with two fields changed. Seed 30 is not in the early folder, so a repeat is
  // ruled out and the economy is what build must object to.
  auto played = nlohmann::json::parse(ReadBytes(fs::path(Out("late")) / "seed-3.json"));
  played["run"]["economy"] = "0123456789abcdef";
  played["run"]["seed"] = 30;
  std::ofstream(fs::path(Out("economy")) / "seed-30.json") << played.dump();
  struct Case {
    std::string from;
    std::string named;
  };
  // The last case hands build a finished report, whose report.json is valid JSON but no summary.
  const Case refused[] = {
      {Out("early") + " " + Out("economy"), "one report adds up one campaign"},
      {Out("early") + " " + Out("again"), "seed 1 is in both"},
      {Out("early") + " " + Out("early"), "is given twice"},
      {Out("early") + " " + Out("other"), "one report adds up one campaign"},
      {Out("whole"), "not an autoplay summary"},
  };
  for (const Case& c : refused) {
    const Outcome run = RunBinary("report build --from " + c.from + " --out " + Out("refused"));
    EXPECT_EQ(run.status, 1) << c.from << "\n" << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << c.from << "\n" << run.output;
    EXPECT_FALSE(fs::exists(Out("refused"))) << c.from;
  }
}

// The processes whose command line names `text`, this test's own folder.
std::vector<pid_t> ProcessesNaming(const std::string& text) {
  // Reads Linux's /proc, where a folder named in digits stands for a process. One that has ended
  // but was not waited for has an empty cmdline, so it is not found.
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string line;
    try {
      line = ReadBytes(entry.path() / "cmdline");
    } catch (const std::exception&) {
      continue;  // the process ended while it was looked at
    }
    // The arguments in cmdline are separated by null bytes; with spaces in their place the line
    // can be searched across arguments.
    std::replace(line.begin(), line.end(), '\0', ' ');
    if (line.find(text) != std::string::npos) found.push_back(std::stoi(name));
  }
  return found;
}

template <class Done>
bool Within(std::chrono::seconds limit, Done done) {
  // Looks every 50 ms on a clock that cannot be set back. The call after the loop catches a
  // condition that came true during the last sleep, which would otherwise pass for a timeout.
  for (const auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

TEST_F(ReportCommandTest, AKilledReportLeavesNoRunsAndNoPartialFolder) {
  struct Case {
    int signal;
    int status;  // what the report exits with; a SIGKILL leaves its partial folder to the next report
  };
  for (const Case c : {Case{SIGTERM, 128 + SIGTERM}, Case{SIGKILL, -1}}) {
    const std::string out = Out(fmt::format("killed{}", c.signal));
    const std::string binary = MISSIONSHOOTER_BINARY;
    // Six seeds of 150 missions on three jobs have to be still at play when the signal comes, or
    // there would be nothing to clean up.
    std::vector<std::string> words{binary, "report", "--seeds", "1-6", "--missions", "150", "--jobs", "3", "--out", out};
    std::vector<char*> argv;
    // posix_spawn wants writable pointers with a null at the end. They point into words, which
    // must stay unchanged until the call.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t report = 0;
    // With no shell in between, the process id is the report's own and the signal goes straight to
    // it. posix_spawn returns its error number, hence the 0.
    ASSERT_EQ(::posix_spawn(&report, binary.c_str(), &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    // The autoplays have the partial folder's name in their arguments, while the report's own
    // command line holds just the --out path, so counting this prefix finds the autoplays without
    // the report.
    const std::string partial = out + ".partial-";
    ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return ProcessesNaming(partial).size() > 1; }))
        << "the report never started its autoplays";
    ::kill(report, c.signal);
    int raw = 0;
    ASSERT_EQ(::waitpid(report, &raw, 0), report);
    if (c.status > 0) {
      // The report must catch SIGTERM and exit by itself with 128 + 15 = 143. Ended directly by
      // the signal, it would give -15 here and fail the check.
      EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw), c.status) << c.signal;
    }
    // After SIGKILL the report can do nothing for its autoplays, so they have to end without its
    // help.
    EXPECT_TRUE(Within(std::chrono::seconds(10), [&] { return ProcessesNaming(partial).empty(); }))
        << "autoplays run on after the report was killed with signal " << c.signal;
    if (c.signal == SIGKILL) {
      // The next report beside it sweeps what the killed one left.
      ASSERT_EQ(RunBinary("report --seeds 1 --missions 1 --out " + out).status, 0);
      EXPECT_EQ(Entries(out), (std::vector<std::string>{"report.html", "report.json"}));
    }
    // For SIGKILL this holds only because the extra report above has swept the folder first.
    for (const std::string& name : Entries(dir_.path()))
      EXPECT_EQ(name.find(".partial-"), std::string::npos) << name << " left after signal " << c.signal;
  }
}

}  // namespace
