// The seed pool under a process limit and on an interrupt: it goes on with the processes it has,
// and no child outlives it.

#include "app/report/SeedPool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <set>

namespace {

// A child that ends at once, or one that waits until it is killed.
pid_t Child(bool waits) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (waits) ::pause();
    _exit(0);
  }
  return pid;
}

TEST(SeedPoolTest, UnderAProcessLimitThePoolGoesOnWithTheProcessesItHas) {
  std::set<pid_t> running;
  std::size_t most = 0;
  int ended = 0;
  ms::SeedPoolSettings settings;
  settings.parallel = 8;
  settings.start = [&](const ms::SeedJob&) -> pid_t {
    if (running.size() >= 3) {
      errno = EAGAIN;  // the system takes no fourth process
      return -1;
    }
    const pid_t pid = Child(false);
    running.insert(pid);
    most = std::max(most, running.size());
    return pid;
  };
  ms::RunSeedJobs(
      10, [](std::uint64_t index) { return ms::SeedJob{index + 1, {}, {}}; }, settings,
      [&](const ms::SeedExit& exit, std::uint64_t count) {
        EXPECT_EQ(exit.status, 0);
        ended = static_cast<int>(count);
        running.clear();  // whichever ended, the next start may try again
      });
  EXPECT_EQ(ended, 10);
  EXPECT_EQ(most, 3u);
}

TEST(SeedPoolTest, NoChildOutlivesAFailureOrAnInterrupt) {
  struct Case {
    const char* what;
    bool interrupt;  // else handling the first exit fails (a shard that takes no more files)
  };
  for (const Case c : {Case{"interrupt", true}, Case{"error", false}}) {
    std::vector<pid_t> started;
    std::atomic<bool> interrupted{false};
    ms::SeedPoolSettings settings;
    settings.parallel = 4;
    settings.interrupted = &interrupted;
    settings.start = [&](const ms::SeedJob& job) -> pid_t {
      started.push_back(Child(job.seed != 1));  // the first ends at once, the others wait
      return started.back();
    };
    const auto onExit = [&](const ms::SeedExit&, std::uint64_t) {
      if (!c.interrupt) throw std::runtime_error("no space left on device");
      interrupted = true;
    };
    const auto jobs = [](std::uint64_t index) { return ms::SeedJob{index + 1, {}, {}}; };
    if (c.interrupt) EXPECT_THROW(ms::RunSeedJobs(6, jobs, settings, onExit), ms::RunInterrupted) << c.what;
    else EXPECT_THROW(ms::RunSeedJobs(6, jobs, settings, onExit), std::runtime_error) << c.what;
    ASSERT_EQ(started.size(), 4u) << c.what;
    for (const pid_t pid : started) EXPECT_NE(::kill(pid, 0), 0) << c.what << ": child " << pid << " still there";
  }
}

TEST(SeedPoolTest, WhenNotEvenOneProcessStartsTheErrorSaysWhy) {
  ms::SeedPoolSettings settings;
  settings.parallel = 2;
  settings.start = [](const ms::SeedJob&) -> pid_t {
    errno = EAGAIN;
    return -1;
  };
  try {
    ms::RunSeedJobs(3, [](std::uint64_t index) { return ms::SeedJob{index, {}, {}}; }, settings, {});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("cannot start a run: Resource temporarily unavailable"), std::string::npos)
        << e.what();
  }
}

}  // namespace
