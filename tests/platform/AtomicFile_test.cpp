/*
 * Checks that a file is replaced whole or not at all. The tests write through WriteFileAtomically
 * and read the bytes back; two of them also list the folder for leftovers. The failure tests first
 * save old content, make the folder or the disk refuse the next write, and expect an exception
 * with the old content intact.
 */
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

#include "platform/FileFaults.h"

namespace ms {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::ReadOnlyFolder;
using testing_support::FileSizeLimit;

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "catalogue.xml"; }

  // Only std::runtime_error is caught, so an exception of another type escapes and fails the test
  // too.
  void ExpectFailureNamingTheFile(std::string_view bytes) {
    try {
      WriteFileAtomically(file(), bytes);
      ADD_FAILURE() << "the write succeeded";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr(file().string()));
    }
  }

  TempFolder folder_{"ms-atomic"};
};

TEST_F(AtomicFileTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
  WriteFileAtomically(file(), "old content that is longer than the new one");
  // The explicit length keeps the zero byte and what follows it: 3 + 1 + 7 + 1 = 12 bytes.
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
    // 64 KiB against a 4 KiB limit fails partway through the write; the block lifts the limit
    // before the file is read back.
    FileSizeLimit full(4096);
    ExpectFailureNamingTheFile(std::string(64 * 1024, 'x'));
  }
  EXPECT_EQ(ReadBytes(file()), "old");
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml")) << "the half-written copy is removed";
}

}  // namespace
}  // namespace ms
