/*
 * Checks how the default data directory is chosen from the environment and how a directory is
 * prepared for use. The environment cases run under scoped overrides that put the process's
 * variables back, so they do not leak into later tests. The preparation cases work on real folders
 * inside a temporary one and look at what is left on disk, or at the text of the error thrown.
 */
#include "platform/store/DataDirectory.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "platform/FileFaults.h"

namespace ms {
namespace {

using testing_support::TempFolder;
using testing_support::ReadOnlyFolder;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied before Set runs, because setenv may invalidate the pointer getenv
  // returned. old_ stays empty for a variable that was unset, so the destructor unsets it again
  // instead of leaving it as an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }

 private:
  void Set(const char* value) const {
    if (value) ::setenv(name_, value, 1);
    else ::unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// Turns the outcome into text: on success the "no error" result fails the caller's HasSubstr check
// and shows up in its message.
std::string UseError(const fs::path& directory) {
  try {
    PrepareDataDirectory(directory);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

TEST(DataDirectoryTest, FollowsTheXdgRules) {
  struct Case {
    const char* dataHome;
    const char* expected;
  };
  // Only the absolute path is used as given; unset, empty and relative values all fall back to
  // .local/share under HOME.
  for (const Case& c : {Case{"/xdg/data", "/xdg/data/missionshooter"},
                        Case{nullptr, "/home/player/.local/share/missionshooter"},
                        Case{"", "/home/player/.local/share/missionshooter"},
                        Case{"relative/data", "/home/player/.local/share/missionshooter"}}) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "unset");
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(DefaultDataDirectory(), fs::path(c.expected));
  }
  ScopedEnv home("HOME", nullptr);
  ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
  EXPECT_THROW(DefaultDataDirectory(), std::runtime_error);
}

TEST(DataDirectoryTest, PrepareCreatesTheParentsAndLeavesNothingBehind) {
  TempFolder folder;
  const fs::path directory = folder.path() / "share" / "missionshooter";
  PrepareDataDirectory(directory);
  ASSERT_TRUE(fs::is_directory(directory));
  EXPECT_TRUE(fs::is_empty(directory)) << "the write probe is removed";
  // A second call on the existing directory must not throw either.
  PrepareDataDirectory(directory);
}

// A run killed while it probed the folder leaves its probe; the next start clears it, and a link
// planted under the probe's name is removed, never written through.
TEST(DataDirectoryTest, AProbeLeftByAKilledRunIsClearedByTheNext) {
  TempFolder folder;
  const fs::path directory = folder.path() / "data";
  fs::create_directory(directory);
  testing_support::WriteBytes(directory / ".write-probe", "");
  PrepareDataDirectory(directory);
  EXPECT_TRUE(fs::is_empty(directory));

  // The victim sits beside the data directory, so the emptiness check below concerns the link
  // alone.
  testing_support::WriteBytes(folder.path() / "victim", "kept");
  fs::create_symlink(folder.path() / "victim", directory / ".write-probe");
  PrepareDataDirectory(directory);
  EXPECT_TRUE(fs::is_empty(directory));
  EXPECT_EQ(testing_support::ReadBytes(folder.path() / "victim"), "kept");
}

TEST(DataDirectoryTest, AnUnusableDirectoryIsAnErrorNamingIt) {
  TempFolder folder;
  std::ofstream(folder.path() / "a file") << "not a folder";
  const fs::path underAFile = folder.path() / "a file" / "missionshooter";
  EXPECT_THAT(UseError(underAFile), HasSubstr("cannot use data directory " + underAFile.string() + ": "));

  const fs::path readOnly = folder.path() / "read-only";
  fs::create_directory(readOnly);
  ReadOnlyFolder guard(readOnly);
  // Permission bits do not stop a privileged user such as root, so the refusal cannot be provoked
  // there.
  if (!guard.works()) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_THAT(UseError(readOnly), HasSubstr("cannot use data directory " + readOnly.string() + ": "));
}

}  // namespace
}  // namespace ms
