#include "app/desktop/DetachedProcesses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

namespace ms {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Waits for a started program to have done its work (it runs on its own).
bool AppearsWithin(const fs::path& file, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(file)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// An argument with a shell's special characters in it arrives as it stands: no shell ran it.
TEST(DetachedProcessesTest, ArgumentsReachTheProgramUnchanged) {
  const fs::path folder = fs::temp_directory_path() / ("ms-spawn-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path odd = folder / "a b; touch injected $(touch injected2) 'q'";
  DetachedProcesses processes;
  EXPECT_EQ(processes.Start({"touch", odd.string()}), "");
  EXPECT_TRUE(AppearsWithin(odd, std::chrono::seconds(10)));
  EXPECT_FALSE(fs::exists(folder / "injected"));
  EXPECT_FALSE(fs::exists("injected2"));
  fs::remove_all(folder);
}

TEST(DetachedProcessesTest, AProgramThatCannotStartSaysWhy) {
  DetachedProcesses processes;
  EXPECT_THAT(processes.Start({"ms-no-such-program-here"}), HasSubstr("cannot start ms-no-such-program-here"));
  EXPECT_EQ(processes.Start({}), "no program to start");
  EXPECT_EQ(processes.unfinished(), 0u);
}

// A finished program is reaped without the game waiting for it.
TEST(DetachedProcessesTest, FinishedProgramsAreReaped) {
  DetachedProcesses processes;
  ASSERT_EQ(processes.Start({"true"}), "");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (processes.unfinished() > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    processes.ReapFinished();
  }
  EXPECT_EQ(processes.unfinished(), 0u);
}

}  // namespace
}  // namespace ms
