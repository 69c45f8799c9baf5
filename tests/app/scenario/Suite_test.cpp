/*
 * Runs whole scenario files through RunSuite and checks the exit status, both output streams and
 * the JUnit report, then does the same with the built executable. The fixture writes scenario
 * files into its own folder, calls the suite and keeps the captured text for the checks. Status 0
 * means that all passed, 1 that a scenario failed, and 2 that the suite could not do its work,
 * such as on a bad file or an unwritable report. Hangs are timed by a clock in shared memory,
 * which stuck code in a child process moves forward.
 */
#include "app/scenario/Suite.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/mman.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/scenario/Format.h"
#include "platform/FileFaults.h"
#include "platform/core/Engine.h"

namespace ms::scenario {
namespace {

// Three steps up from this source file: tests/app/scenario, tests/app, tests. Moving the file to
// another depth breaks the path.
const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scenarios" / "bad";

// Skips trailing line breaks, then takes the text after the break before them. For "a\nb\n" the
// end is 2 and the break is at 1, so one character, b, is returned. With no break the text is
// taken from 0, and empty text gives an empty result because npos + 1 wraps to 0.
std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// A folder of its own per test, with scenario files written into it: a fresh one each time, so
// that two runs of the suite at once (another build's, a repeat) never share it.
class ScenarioSuiteTest : public ::testing::Test {
 protected:
  ScenarioSuiteTest() : tempFolder("ScenarioSuite"), folder(tempFolder.path()) {}

  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. A file of the same name is replaced, which the loop over stuck
  // cases uses.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    std::ofstream(path) << text;
    return path;
  }

  // Each call replaces out and err, so checks see the latest run only. The default vocabulary is a
  // temporary that lives until the call has finished, which is long enough for the reference.
  int Run(SuiteOptions options, const Vocabulary& vocabulary = StandardVocabulary()) {
    std::ostringstream outStream, errStream;
    const int status = RunSuite(options, outStream, errStream, vocabulary);
    out = outStream.str();
    err = errStream.str();
    return status;
  }

  // Must stay declared before folder, whose initial value is read from it; members are built in
  // order of declaration.
  testing_support::TempFolder tempFolder;
  std::filesystem::path folder;
  std::string out, err;
};

TEST_F(ScenarioSuiteTest, ReportsEachScenarioAndEndsWithTheCounts) {
  const auto fixture = kFixtures / "failing.scenario";
  // The options are the list of files and then the path of the report, left empty where a test
  // wants none.
  EXPECT_EQ(Run({{fixture}, {}}), 1);
  EXPECT_EQ(LastLine(out), "1 passed, 2 failed");
  EXPECT_NE(out.find("FAIL \"fails at its second expect\" at " + fixture.string() +
                     ":6: expect pref int gold == 750\n"
                     "  expected: pref int gold == 750\n"
                     "  found:    gold is int 500\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find(":7:"), std::string::npos) << "a scenario stops at its first failure";
  EXPECT_NE(out.find("PASS \"runs after the failure\""), std::string::npos) << out;
  EXPECT_NE(out.find(":17: press OnPlay\n  expected: an object named OnPlay\n"
                     "  found:    no object named 'OnPlay' (closest names: "),
            std::string::npos)
      << out;
  EXPECT_EQ(err, "");
}

TEST_F(ScenarioSuiteTest, PassingFilesExitZero) {
  const auto a = Write("a.scenario", "scenario one\nboot\nframes 1\nexpect scene 0\n");
  // Passes without a boot step only if the scene that scenario one booted does not carry over.
  const auto b = Write("b.scenario", "scenario two\nexpect not scene 0\n");
  EXPECT_EQ(Run({{a, b}, {}}), 0);
  EXPECT_EQ(LastLine(out), "2 passed, 0 failed");
}

TEST_F(ScenarioSuiteTest, ASyntaxErrorAnywhereStopsBeforeAnythingRuns) {
  const auto good = Write("good.scenario", "scenario one\nboot\n");
  const auto bad = kFixtures / "syntax_error.scenario";
  // The good file comes first, so a suite that parsed each file just before running it would
  // already have printed a PASS.
  EXPECT_EQ(Run({{good, bad}, folder / "report.xml"}), 2);
  EXPECT_EQ(out, "") << "nothing ran";
  EXPECT_EQ(err.rfind(bad.string() + ":7: bad number 'soon' for S", 0), 0u) << err;
  EXPECT_FALSE(std::filesystem::exists(folder / "report.xml"));
}

TEST_F(ScenarioSuiteTest, AMissingFileStopsBeforeAnythingRuns) {
  const auto good = Write("good.scenario", "scenario one\nboot\n");
  const auto missing = folder / "missing.scenario";
  EXPECT_EQ(Run({{good, missing}, {}}), 2);
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find(missing.string()), std::string::npos) << err;
}

TEST_F(ScenarioSuiteTest, KeepReusesTheStoreAndEveryDataDirectoryIsRemoved) {
  const auto file = Write("keep.scenario", R"(
scenario "writes"
pref set int gold 900
frames 1
scenario "keeps"
keep
expect pref int gold == 900
pref set int silver 3
scenario "keeps the kept"
keep
expect pref int silver == 3
scenario "starts empty"
expect not pref present gold
)");
  const auto temp = folder / "tmp";
  std::filesystem::create_directories(temp);
  const char* previous = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  // Points temporary folders at an empty one made for this test, so anything left behind can be
  // seen without noise from other programs.
  setenv("TMPDIR", temp.c_str(), 1);
  const int status = Run({{file}, {}});
  // Restored before the checks. A variable that was unset is removed again, since set to nothing
  // is a different state.
  if (previous) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");

  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(std::filesystem::is_empty(temp)) << "data directories left in " << temp;
}

// The format puts no place on `keep`: written after other steps it still takes over the store
// before the scenario's first step runs.
TEST_F(ScenarioSuiteTest, KeepAfterOtherStepsStillTakesTheStoreFromTheStart) {
  // The check for gold stands before the first keep, so it passes only if the store was taken over
  // at the start. Silver and bronze are also written before a keep line; the last scenario finds
  // both, so reaching keep, even twice, does not replace the store again.
  const auto file = Write("late_keep.scenario", R"(
scenario "writes"
pref set int gold 900
scenario "keeps late"
version 1.3
expect pref int gold == 900
pref set int silver 3
keep
keep
scenario "keeps the kept"
pref set int bronze 1
keep
expect pref int silver == 3
expect pref int bronze == 1
)");
  EXPECT_EQ(Run({{file}, {}}), 0) << out;
  EXPECT_NE(out.find("3 passed, 0 failed"), std::string::npos) << out;
}

TEST_F(ScenarioSuiteTest, ARegisteredStepRunsAndWhatItDestroysIsGoneBeforeTheNextStep) {
  Vocabulary vocabulary = CoreVocabulary();
  // Destroy leaves the object in place until pending destroys are applied. The script has no
  // frames step between the kill and the check, so the check holds only if that happens between
  // steps.
  vocabulary.AddStep("kill player", [](Context& context) {
    Engine& engine = context.engine();
    engine.Destroy(engine.Find("GameStart"));
  });
  const auto file = Write("kill.scenario", "scenario kill\nboot\nframes 1\nkill player\nexpect not exists GameStart\n");
  EXPECT_EQ(Run({{file}, {}}, vocabulary), 0) << out;
}

TEST_F(ScenarioSuiteTest, WritesAJUnitReportReplacingTheOldOne) {
  const auto report = folder / "report.xml";
  std::ofstream(report) << "old report";
  const auto mixed = kFixtures / "failing.scenario";
  // After C++ unescaping the script holds \" inside a quoted name. The name has to survive the
  // scenario parser, then XML escaping, and come back unchanged from pugixml.
  const auto named = Write("named.scenario", "scenario \"quotes \\\"and\\\" <tags> & more\"\nboot\n");
  EXPECT_EQ(Run({{mixed, named}, report}), 1);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(report.c_str())) << "the report is well-formed XML";
  const pugi::xml_node root = document.child("testsuites");
  // Three scenarios from the fixture and one from the named file.
  EXPECT_EQ(root.attribute("tests").as_int(), 4);
  EXPECT_EQ(root.attribute("failures").as_int(), 2);

  std::vector<pugi::xml_node> suites(root.children("testsuite").begin(), root.children("testsuite").end());
  ASSERT_EQ(suites.size(), 2u);
  EXPECT_EQ(std::string(suites[0].attribute("name").value()), mixed.string());
  EXPECT_EQ(suites[0].attribute("tests").as_int(), 3);
  EXPECT_EQ(suites[0].attribute("failures").as_int(), 2);

  std::vector<pugi::xml_node> cases(suites[0].children("testcase").begin(), suites[0].children("testcase").end());
  ASSERT_EQ(cases.size(), 3u);
  EXPECT_EQ(std::string(cases[0].attribute("name").value()), "fails at its second expect");
  EXPECT_EQ(std::string(cases[0].attribute("classname").value()), "failing");
  EXPECT_EQ(std::string(cases[0].child("failure").attribute("message").value()),
            "expected pref int gold == 750, found gold is int 500");
  EXPECT_NE(std::string(cases[0].child("failure").text().get()).find(mixed.string() + ":6:"), std::string::npos);
  EXPECT_FALSE(cases[1].child("failure")) << "a passed scenario has no failure";
  EXPECT_TRUE(cases[2].child("failure"));

  EXPECT_EQ(std::string(suites[1].child("testcase").attribute("name").value()), "quotes \"and\" <tags> & more");

  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  // Directory entries come in no fixed order. The mixed file lives among the fixtures, so only the
  // two names below belong here.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::filesystem::path>{"named.scenario", "report.xml"})) << "no temporary file is left";
}

TEST_F(ScenarioSuiteTest, AReportThatCannotBeWrittenIsAnError) {
  const auto file = Write("one.scenario", "scenario one\nboot\n");
  // The parent folder does not exist, so the report cannot be created. The run passes, yet the
  // status is 2 rather than 0.
  EXPECT_EQ(Run({{file}, folder / "no such folder" / "report.xml"}), 2);
  EXPECT_EQ(LastLine(out), "1 passed, 0 failed") << "the run itself is reported";
  EXPECT_NE(err.find("cannot write the JUnit report"), std::string::npos) << err;
}

// The time the test's stuck frames have spun, in memory that the run's child processes share. It
// is the watch's clock: only a spinning frame moves it, so a machine too busy to run a scenario's
// child for a while never passes for a stuck frame, while a stuck one is still caught at the limit.
class SpinClock {
 public:
  SpinClock() {
    // A shared mapping stays common to parent and child after fork. Ordinary memory would be
    // copied, and the parent would never see the child's clock move.
    void* memory = ::mmap(nullptr, sizeof(Milliseconds), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no memory to share with the scenario runs");
    spun_ = new (memory) Milliseconds(0);
  }
  // Only the mapping is released; an atomic integer needs no destructor call.
  ~SpinClock() { ::munmap(spun_, sizeof(Milliseconds)); }
  // A copy would unmap the same memory a second time.
  SpinClock(const SpinClock&) = delete;
  SpinClock& operator=(const SpinClock&) = delete;

  // The function holds the bare pointer, not this object, so the SpinClock must outlive every use
  // of the clock it returns.
  WatchClock clock() const {
    return [spun = spun_] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(spun->load())); };
  }
  // Never returns: the frame or step that calls it is stuck.
  void Spin() const {
    for (;;) {
      // Time is added after the sleep and never ahead of it. With the limit of 500 ms used below,
      // the clock gets there after 100 turns of 5 ms.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      spun_->fetch_add(5);
    }
  }

 private:
  using Milliseconds = std::atomic<std::int64_t>;
  Milliseconds* spun_;
};

// A component caught in a loop: its frame never ends.
class Spinner final : public Component {
 public:
  // Selects where the hang happens: in the frame's Update call, or in a sequence that is resumed
  // in a later frame.
  enum class Where { Update, Sequence };
  Where where = Where::Update;
  // Not owned. It must be set before the first frame runs, because both hangs go through it.
  const SpinClock* clock = nullptr;
  void Start() override {
    if (where == Where::Sequence) StartSequence(SpinAfterAFrame());
  }
  void Update() override {
    if (where == Where::Update) clock->Spin();
  }

 private:
  Sequence SpinAfterAFrame() {
    // Giving up the first frame moves the hang into frame 2, so the report has to name a resumed
    // sequence and not Start.
    co_await NextFrame{};
    clock->Spin();
  }
};

// The scenario language has no step that hangs a frame or crashes; the test gives `shot` (which
// only means something to the screenshot command) those jobs.
Vocabulary WithShots(std::function<void(Context&, const std::string&)> shot) {
  Vocabulary vocabulary = StandardVocabulary();
  // The handler gets the word after shot as its string, so the line "shot crash" arrives as
  // "crash".
  vocabulary.ReplaceStep<std::string>("shot", std::move(shot));
  return vocabulary;
}

// A stuck frame or a crash fails its own scenario, named by its file and line, and everything
// after it still runs: the rest of its file in a new child process, and the next file.
TEST_F(ScenarioSuiteTest, AFrameThatDoesNotEndOrACrashFailsItsScenarioAndTheRunGoesOn) {
  const struct {
    const char* shot;
    const char* at;     // the line and step the failure names
    const char* found;  // what the failure says was running
    const char* type;   // the JUnit failure's type
  } cases[] = {
      {"update", "6: shot update", "frame 1 of the scenario was still running after 0.5 s, in Spinner.Update",
       "ScenarioTimeout"},
      {"sequence", "6: shot sequence", "frame 2 of the scenario was still running after 0.5 s, in a sequence of Spinner",
       "ScenarioTimeout"},
      {"step", "6: shot step",
       "the step, after frame 2 of the scenario, was still running after 0.5 s, outside any component",
       "ScenarioTimeout"},
      {"crash", "6: shot crash", "its process was killed by signal 6 (Aborted)", "ScenarioFailure"},
  };
  // Declared before the vocabulary, whose handler refers to it, and so destroyed after it.
  const SpinClock spinClock;
  const Vocabulary vocabulary = WithShots([&spinClock](Context& context, const std::string& how) {
    Engine& engine = context.engine();
    if (how == "crash") std::abort();
    if (how == "step") {
      // Two whole frames end first. The hang is then in the step itself, so the failure must name
      // the step after frame 2 and no component.
      engine.RunFrames(2);
      spinClock.Spin();
    }
    Spinner& spinner = engine.CreateObject("Spinner").AddComponent<Spinner>();
    spinner.where = how == "update" ? Spinner::Where::Update : Spinner::Where::Sequence;
    spinner.clock = &spinClock;
    // Does not return for either kind of Spinner: one hangs in the first of these frames, the
    // other in the second.
    engine.RunFrames(2);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    const auto stuck = Write("stuck.scenario", std::string("scenario before\npref set int gold 7\n"
                                                           "scenario stuck\nkeep\nexpect pref int gold == 7\nshot ") +
                                                   c.shot + "\nframes 1\nscenario after\nkeep\nexpect pref int gold == 7\n");
    const auto next = Write("next.scenario", "scenario next\nexpect not scene 0\n");
    SuiteOptions options{{stuck, next}, folder / "report.xml"};
    // Measured on the spin clock set on the next line, so a slow machine does not use it up.
    options.frameLimit = std::chrono::milliseconds(500);
    options.watchClock = spinClock.clock();
    EXPECT_EQ(Run(options, vocabulary), 1);
    const bool timedOut = std::string(c.type) == "ScenarioTimeout";
    // One unbroken fragment checks the order as well as the text: the scenarios around the
    // failure, then the next file, then the counts.
    EXPECT_NE(out.find("PASS \"before\" (" + stuck.string() + ")\n"
                       "FAIL \"stuck\" at " + stuck.string() + ":" + c.at + "\n"
                       "  expected: " + (timedOut ? "each frame to end within 0.5 s" : "the scenario to run to its end") +
                       "\n  found:    " + c.found + "\n"
                       "PASS \"after\" (" + stuck.string() + ")\n"
                       "PASS \"next\" (" + next.string() + ")\n"
                       "3 passed, 1 failed\n"),
              std::string::npos)
        << out;
    pugi::xml_document report;
    ASSERT_TRUE(report.load_file((folder / "report.xml").c_str()));
    const pugi::xml_node failure =
        report.child("testsuites").child("testsuite").find_child_by_attribute("testcase", "name", "stuck").child("failure");
    EXPECT_STREQ(failure.attribute("type").value(), c.type);
  }
}

// Each line is out as its scenario ends, before the next one starts: a later scenario, run in
// its child process, finds the earlier PASS already written.
TEST_F(ScenarioSuiteTest, EachScenarioIsReportedAsItEnds) {
  const auto written = folder / "out.txt";
  const Vocabulary vocabulary = WithShots([written](Context&, const std::string&) {
    // Opens the file afresh while the suite still holds its own stream on it. Text waiting in that
    // stream's buffer is not visible here, so the PASS line must have been flushed before this
    // scenario started.
    std::ifstream in(written);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    if (text.find("PASS \"first\"") == std::string::npos) throw Failure("the first scenario reported", "\"" + text + "\"");
  });
  const auto file = Write("two.scenario", "scenario first\nframes 1\nscenario second\nshot report\n");
  std::ofstream report(written);
  std::ostringstream errors;
  EXPECT_EQ(RunSuite({{file}, {}}, report, errors, vocabulary), 0) << errors.str();
}

// The executable: the exit status a CI job sees, and what goes to which stream.
struct BinaryCase {
  const char* arguments;  // after `missionshooter`, {fixtures} standing for the fixture folder
  int status;
  const char* out;  // a fragment of stdout, or "" for none expected
  const char* err;  // a fragment of stderr
};

// Shows a case by its arguments, which is enough to tell the cases apart when one fails.
void PrintTo(const BinaryCase& c, std::ostream* os) { *os << '\'' << c.arguments << '\''; }

class ScenarioBinaryTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(ScenarioBinaryTest, ExitsWithItsStatus) {
  std::string arguments = GetParam().arguments;
  // The placeholder is 10 characters long, braces included.
  if (const auto at = arguments.find("{fixtures}"); at != std::string::npos) arguments.replace(at, 10, kFixtures.string());
  const auto folder = std::filesystem::path(::testing::TempDir());
  // The process id keeps test processes that run side by side from writing to the same files.
  const auto outFile = folder / ("ScenarioBinary_" + std::to_string(getpid()) + ".out");
  const auto errFile = folder / ("ScenarioBinary_" + std::to_string(getpid()) + ".err");
  const std::string command = std::string("'") + MISSIONSHOOTER_BINARY + "' " + arguments + " >'" + outFile.string() +
                              "' 2>'" + errFile.string() + "'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. WEXITSTATUS has meaning only if the shell
  // ended by itself, so the test stops here otherwise.
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string out = read(outFile), err = read(errFile);
  // Both files are already in memory, so they can go before the checks, and a failed check leaves
  // none behind.
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);

  EXPECT_EQ(WEXITSTATUS(raw), GetParam().status) << command << "\nstdout:\n" << out << "\nstderr:\n" << err;
  EXPECT_NE(out.find(GetParam().out), std::string::npos) << out;
  EXPECT_NE(err.find(GetParam().err), std::string::npos) << err;
}

// Covers a failed run, a syntax error, a missing file, the help text and a timeout of 0, which is
// refused with status 2 and a message naming the option.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ScenarioBinaryTest,
    ::testing::Values(
        BinaryCase{"scenario {fixtures}/failing.scenario", 1, "1 passed, 2 failed\n", ""},
        BinaryCase{"scenario {fixtures}/syntax_error.scenario", 2, "", "syntax_error.scenario:7: bad number 'soon'"},
        BinaryCase{"scenario {fixtures}/none.scenario", 2, "", "none.scenario does not exist"},
        BinaryCase{"scenario --help", 0, "--timeout", ""},
        BinaryCase{"scenario --timeout 0 {fixtures}/failing.scenario", 2, "", "--timeout"}));

}  // namespace
}  // namespace ms::scenario
