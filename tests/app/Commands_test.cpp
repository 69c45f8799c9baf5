// The executable's commands as a player or a developer uses them, through the real binary.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/BinaryRun.h"
#include "platform/FileFaults.h"

namespace {

using ms::testing_support::Outcome;
using ms::testing_support::RunBinary;

class CommandsTest : public ::testing::Test {
 protected:
  CommandsTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("commands-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
  }
  ~CommandsTest() override { std::filesystem::remove_all(dir_); }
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

  const Outcome list = RunBinary("prefs " + DataDir());
  ASSERT_EQ(list.status, 0) << list.output;
  EXPECT_NE(list.output.find("gold"), std::string::npos);
  EXPECT_NE(list.output.find("int     500"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("NewUpdate12"), std::string::npos);
  // The menu recorded the screen the run was given as the native resolution.
  const auto width = list.output.find("OriginalResolutionWidth");
  ASSERT_NE(width, std::string::npos) << list.output;
  const std::string widthLine = list.output.substr(width, list.output.find('\n', width) - width);
  EXPECT_NE(widthLine.find("1280"), std::string::npos) << list.output;

  const Outcome declined = RunBinary("prefs reset " + DataDir(), "n\\n");
  EXPECT_EQ(declined.status, 1);
  EXPECT_NE(declined.output.find("Nothing erased."), std::string::npos);
  const Outcome reset = RunBinary("prefs reset --yes " + DataDir());
  EXPECT_EQ(reset.status, 0) << reset.output;
  EXPECT_NE(RunBinary("prefs " + DataDir()).output.find("0 keys in"), std::string::npos);
}

TEST_F(CommandsTest, InterruptStopsTheRunWithTheStoreWritten) {
  std::filesystem::create_directories(dir_);
  const std::filesystem::path output = dir_ / "run.out";
  const std::string command = fmt::format("{} run {} >{}", MISSIONSHOOTER_BINARY, DataDir(), output.string());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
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
  ASSERT_TRUE(WIFEXITED(raw)) << ms::testing_support::ReadBytes(output);
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_NE(ms::testing_support::ReadBytes(output).find("interrupted; writing the store and stopping"), std::string::npos);
  EXPECT_NE(RunBinary("prefs " + DataDir()).output.find("startReward"), std::string::npos);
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
  const Case cases[] = {
      {"run --data-dir " + (dir_ / "plain-file" / "sub").string(), 1, (dir_ / "plain-file" / "sub").string()},
      {"run --frobnicate", 2, "--frobnicate"},
      {"launch", 2, "subcommand"},
      {"run --seconds -3", 2, "--seconds"},
      {"run --screen 1280", 2, "WIDTHxHEIGHT"},
      {"run --screen 0x720", 2, "WIDTHxHEIGHT"},
      {"run --dpi 0", 2, "--dpi"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunBinary(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.arguments << "\n" << outcome.output;
  }
}

}  // namespace
