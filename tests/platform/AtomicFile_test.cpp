#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ms {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fresh folder for one test, removed with its content afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "ms-atomic-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Makes a folder refuse new files. Root ignores permission bits, so for root the folder also gets
// the immutable flag; works() tells whether either took effect.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0) immutable_ = SetImmutable(true);
  }
  ~ReadOnlyFolder() {
    if (immutable_) SetImmutable(false);
    fs::permissions(folder_, fs::perms::owner_all);
  }
  bool works() const {
    const fs::path probe = folder_ / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
  }

  fs::path folder_;
  bool immutable_ = false;
};

// Makes writes past `bytes` into any file of this process fail, as they do on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &savedAction_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::sigaction(SIGXFSZ, &savedAction_, nullptr);
  }

 private:
  rlimit saved_{};
  struct sigaction savedAction_ {};
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "catalogue.xml"; }

  void ExpectFailureNamingTheFile(std::string_view bytes) {
    try {
      WriteFileAtomically(file(), bytes);
      ADD_FAILURE() << "the write succeeded";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(file().string()));
    }
  }

  TempFolder folder_;
};

TEST_F(AtomicFileTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
  WriteFileAtomically(file(), "old content that is longer than the new one");
  const std::string bytes("new\0content\n", 12);
  WriteFileAtomically(file(), bytes);
  EXPECT_EQ(ReadBytes(file()), bytes);
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml"));
  WriteFileAtomically(file(), "");
  EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(AtomicFileTest, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  WriteFileAtomically(file(), "old");
  ReadOnlyFolder readOnly(folder_.path());
  if (!readOnly.works()) GTEST_SKIP() << "cannot make a folder read-only here";
  ExpectFailureNamingTheFile("new");
  EXPECT_EQ(ReadBytes(file()), "old");
}

TEST_F(AtomicFileTest, AFullDiskFailsAndKeepsTheOldFile) {
  WriteFileAtomically(file(), "old");
  {
    FileSizeLimit full(4096);
    ExpectFailureNamingTheFile(std::string(64 * 1024, 'x'));
  }
  EXPECT_EQ(ReadBytes(file()), "old");
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml")) << "the half-written copy is removed";
}

}  // namespace
}  // namespace ms
