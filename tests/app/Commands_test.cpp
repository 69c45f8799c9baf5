// The executable's commands as a player or a developer uses them, through the real binary.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/BinaryRun.h"
#include "platform/ChildProcess.h"
#include "platform/FileFaults.h"

namespace {

using ms::testing_support::Outcome;
using ms::testing_support::RunBinary;

// Gives each test a data folder of its own, named from the process id and the test's name, so
// tests running side by side never share a store.
class CommandsTest : public ::testing::Test {
 protected:
  // Clears whatever an earlier process with the same id left behind, but does not create the
  // folder; a test that needs it before the binary runs has to create it.
  CommandsTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("commands-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
  }
  ~CommandsTest() override { std::filesystem::remove_all(dir_); }
  // The path goes into a shell command unquoted, so it must hold no spaces or shell characters.
  std::string DataDir() const { return "--data-dir " + dir_.string(); }
  std::filesystem::path dir_;
};

// A shooter is played with the phone on its side: without --screen the run records a landscape
// screen as the native one.
TEST_F(CommandsTest, RunPlaysOnAPhoneHeldOnItsSideUnlessToldOtherwise) {
  ASSERT_EQ(RunBinary("run --fast --seconds 3 " + DataDir()).status, 0);
  const std::string keys = RunBinary("prefs " + DataDir()).output;
  for (const auto& [key, value] : {std::pair{"OriginalResolutionWidth", "2340"}, std::pair{"OriginalResolutionHeight", "1080"}}) {
    const auto at = keys.find(key);
    ASSERT_NE(at, std::string::npos) << keys;
    EXPECT_NE(keys.substr(at, keys.find('\n', at) - at).find(value), std::string::npos) << keys;
  }
}

TEST_F(CommandsTest, RunBootsIntoTheMenuAndTheStoreKeepsTheStartingGold) {
  const Outcome run = RunBinary("run --fast --seconds 3 --screen 1280x720 " + DataDir());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("scene 0 (Boot) loaded"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("log info: Application.version: 12"), std::string::npos);
  EXPECT_NE(run.output.find("scene 1 (MainMenu) loaded"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite"));

  // A second process reads the store back, so these values must have reached the disk and not just
  // the first run's memory.
  const Outcome list = RunBinary("prefs " + DataDir());
  ASSERT_EQ(list.status, 0) << list.output;
  EXPECT_NE(list.output.find("gold"), std::string::npos);
  EXPECT_NE(list.output.find("int     500"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("NewUpdate12"), std::string::npos);
  // The menu recorded the screen the run was given as the native resolution.
  const auto width = list.output.find("OriginalResolutionWidth");
  ASSERT_NE(width, std::string::npos) << list.output;
  // Cuts out the text from the key to the end of its line, so a 1280 elsewhere in the listing
  // cannot satisfy the check.
  const std::string widthLine = list.output.substr(width, list.output.find('\n', width) - width);
  EXPECT_NE(widthLine.find("1280"), std::string::npos) << list.output;

  // The doubled backslash leaves a literal \n for the shell's printf, which turns it into the
  // newline that ends the answer.
  const Outcome declined = RunBinary("prefs reset " + DataDir(), "n\\n");
  EXPECT_EQ(declined.status, 1);
  EXPECT_NE(declined.output.find("Nothing erased."), std::string::npos);
  const Outcome reset = RunBinary("prefs reset --yes " + DataDir());
  EXPECT_EQ(reset.status, 0) << reset.output;
  EXPECT_NE(RunBinary("prefs " + DataDir()).output.find("0 keys in"), std::string::npos);
}

TEST_F(CommandsTest, InterruptStopsTheRunWithTheStoreWritten) {
  // The shell opens the redirected output file before the binary starts, so the folder must
  // already exist.
  std::filesystem::create_directories(dir_);
  const std::filesystem::path output = dir_ / "run.out";
  const std::string command = fmt::format("{} run {} >{}", MISSIONSHOOTER_BINARY, DataDir(), output.string());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // With exec the binary replaces the shell and keeps its process id, so the SIGINT sent to the
  // child reaches the binary itself. If execl fails, _exit leaves without running the fixture's
  // destructor in the child.
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The version line comes from the first frame, after the run has set up its interrupt handling.
  for (int i = 0; i < 500 && ms::testing_support::ReadBytes(output).find("Application.version") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::kill(child, SIGINT);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  // A process killed by the signal would fail here: the binary has to catch SIGINT and exit by
  // itself.
  ASSERT_TRUE(WIFEXITED(raw)) << ms::testing_support::ReadBytes(output);
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_NE(ms::testing_support::ReadBytes(output).find("interrupted; writing the store and stopping"), std::string::npos);
  EXPECT_NE(RunBinary("prefs " + DataDir()).output.find("startReward"), std::string::npos);
}

// An answer that never ends (no line break, ever) is no answer: nothing is erased and the command
// ends instead of reading for ever (the timeout stops a command that would).
TEST_F(CommandsTest, AResetAnsweredByAnEndlessStreamErasesNothing) {
  ASSERT_EQ(RunBinary("prefs " + DataDir()).status, 0);
  const std::string command = fmt::format("yes 0 | tr -d '\\n' | timeout 20 {} prefs reset {} 2>&1",
                                          MISSIONSHOOTER_BINARY, DataDir());
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int raw = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1) << output;
  EXPECT_NE(output.find("Nothing erased."), std::string::npos) << output;
}

// One game per data folder: while one runs, a second one and a reset are refused in one line that
// names the folder and the game's process; killed, it leaves the folder free.
TEST_F(CommandsTest, ASecondGameOnOneDataFolderIsRefusedNamingTheFirst) {
  std::filesystem::create_directories(dir_);
  ms::testing_support::ChildProcess first(MISSIONSHOOTER_BINARY, {"run", "--data-dir", dir_.string()});
  std::string line;
  while (first.ReadLine(line) && line.find("Application.version") == std::string::npos) {
  }
  for (const std::string& second : {"run --fast --seconds 1 " + DataDir(), "prefs reset --yes " + DataDir()}) {
    const Outcome refused = RunBinary(second);
    EXPECT_EQ(refused.status, 1) << second;
    EXPECT_EQ(refused.output, fmt::format("missionshooter: the data folder {} is in use by another game (process {})\n",
                                          dir_.string(), first.pid()))
        << second;
  }
  const Outcome listed = RunBinary("prefs " + DataDir());
  EXPECT_EQ(listed.status, 0) << "listing writes nothing and may look on" << listed.output;
  first.Kill();
  first.Wait();
  EXPECT_EQ(RunBinary("run --fast --seconds 1 " + DataDir()).status, 0);
}

// A run that met an error or lost frames ends with a non-zero status, and one fault is said once:
// a catalogue that is a folder, say.
TEST_F(CommandsTest, ARunThatMetAnErrorSaysSoOnceAndFails) {
  std::filesystem::create_directories(dir_ / "Weapons.xml");
  const Outcome run = RunBinary("run --fast --seconds 4 " + DataDir());
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string fault = (dir_ / "Weapons.xml").string() + ": it is a folder, not a file";
  const auto first = run.output.find(fault);
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(fault, first + 1), std::string::npos) << "said more than once:\n" << run.output;
  EXPECT_NE(run.output.find("missionshooter: the game logged 1 error"), std::string::npos) << run.output;
}

// The keys of a folder that takes no files (a backup, a read-only mount) can still be listed.
TEST_F(CommandsTest, PrefsListsAFolderThatTakesNoFiles) {
  ASSERT_EQ(RunBinary("run --fast --seconds 3 " + DataDir()).status, 0);
  ms::testing_support::ReadOnlyFolder readOnly(dir_);
  if (!readOnly.works()) GTEST_SKIP() << "this host cannot make a folder refuse files";
  const Outcome listed = RunBinary("prefs " + DataDir());
  EXPECT_EQ(listed.status, 0) << listed.output;
  EXPECT_NE(listed.output.find("int     500"), std::string::npos) << listed.output;
}

TEST_F(CommandsTest, BadInputGetsAClearErrorAndItsStatus) {
  struct Case {
    std::string arguments;
    int status;
    std::string says;
  };
  std::filesystem::create_directories(dir_);
  std::FILE* file = std::fopen((dir_ / "plain-file").c_str(), "w");
  std::fclose(file);
  // Neither a file to replace with a log nor one to read a log from.
  const std::filesystem::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A replay log past its cap, of no disk space (sparse): refused, not read into memory.
  const std::filesystem::path huge = dir_ / "huge.replay";
  ms::testing_support::WriteBytes(huge, "");
  std::filesystem::resize_file(huge, (64 << 20) + 1);
  // Were a value let through, the run stays short and writes only in this test's folder.
  const std::string autoplay = "autoplay --until-frame 1 --replay-log " + (dir_ / "run.replay").string() + " ";
  const Case cases[] = {
      {"run --data-dir " + (dir_ / "plain-file" / "sub").string(), 1, (dir_ / "plain-file" / "sub").string()},
      {"run --frobnicate", 2, "--frobnicate"},
      {"launch", 2, "subcommand"},
      {"run --seconds -3", 2, "--seconds"},
      {"run --screen 1280", 2, "WIDTHxHEIGHT"},
      {"run --screen 0x720", 2, "WIDTHxHEIGHT"},
      {"run --dpi 0", 2, "--dpi"},
      {"run --fast --seconds 1 --data-dir " + dir_.string() + " --dpi nan", 2, "--dpi: 'nan' is not a finite number"},
      {autoplay + "--data-dir ''", 2, "--data-dir: an empty folder name"},
      {autoplay + "--seed -1", 2, "--seed: '-1' is not a whole number"},
      {autoplay + "--seed ''", 2, "--seed: an empty value"},
      {autoplay + "--seed 18446744073709551616", 2, "--seed: 18446744073709551616 is outside"},
      {"autoplay --replay-log " + (dir_ / "run.replay").string() + " --until-frame 1e20", 2,
       "--until-frame: '1e20' is not a whole number"},
      {autoplay + "--fail-rate nan", 2, "--fail-rate: 'nan' is not a finite number"},
      {autoplay + "--json ''", 2, "--json: an empty file name"},
      // Found before the run, not after it.
      {autoplay + "--json " + (dir_ / "missing" / "summary.json").string(), 2, "does not exist"},
      {"autoplay --until-frame 1 --replay-log " + pipe.string(), 2, pipe.string() + " is a FIFO"},
      {"replay " + huge.string(), 2, "it holds 67108865 bytes, more than the 67108864"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunBinary(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.arguments << "\n" << outcome.output;
  }
}

}  // namespace
