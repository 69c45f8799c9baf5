#include "platform/store/AtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/store/FileFaultInjector.h"
#include "platform/FileFaults.h"

namespace ms {
namespace {

using testing_support::FileSizeLimit;
using testing_support::InjectedFaults;
using testing_support::ReadBytes;
using testing_support::ReadOnlyFolder;
using testing_support::TempFolder;

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Hidden files are listed too, so a leftover temporary file shows up. The order of a directory
// listing is unspecified, so compare more than one name without regard to order.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "catalogue.xml"; }

  // The message of the failed write, or "" when it succeeded.
  std::string FailureOf(std::string_view bytes) {
    // Only a runtime_error counts as a failed write; another kind of exception passes through and
    // fails the test.
    try {
      WriteFileAtomically(file(), bytes);
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }
  void ExpectFailureNamingTheFile(std::string_view bytes) { EXPECT_THAT(FailureOf(bytes), HasSubstr(file().string())); }

  InjectedFaults faults_;
  TempFolder folder_{"ms-atomic"};
};

TEST_F(AtomicFileTest, ReplacesTheContentAndLeavesNoTemporaryFile) {
  WriteFileAtomically(file(), "old content that is longer than the new one");
  // The length is given because the text holds a zero byte, at which a plain C string would end: 3
  // + 1 + 7 + 1 = 12 bytes. The new content is also shorter than the old, so a leftover tail would
  // show.
  const std::string bytes("new\0content\n", 12);
  WriteFileAtomically(file(), bytes);
  EXPECT_EQ(ReadBytes(file()), bytes);
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml"));
  WriteFileAtomically(file(), "");
  EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(AtomicFileTest, ReusesTheTemporaryFileAKilledWriterLeft) {
  WriteFileAtomically(file(), "old");
  // The temporary name depends only on the target, so the next write meets this leftover. Its text
  // is longer than "new" and must not survive behind it.
  std::ofstream(TemporaryFileFor(file())) << "half of a new content that was never finished";
  EXPECT_EQ(TemporaryFileFor(file()), folder_.path() / ".catalogue.xml.tmp");
  WriteFileAtomically(file(), "new");
  EXPECT_EQ(ReadBytes(file()), "new");
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml"));
}

TEST_F(AtomicFileTest, ClearsTheTemporaryFilesEarlierBuildsLeftForTheSameFile) {
  // Two leftovers belong to the catalogue and one to another file. The last must stay, so clearing
  // has to match the target's name and not just the .tmp part.
  for (const char* name : {".catalogue.xml.tmp-4242-0", ".catalogue.xml.tmp-17-3", ".prefs.sqlite.tmp-1-1"})
    std::ofstream(folder_.path() / name) << "left by a killed save";
  WriteFileAtomically(file(), "new");
  EXPECT_THAT(FileNames(folder_.path()), UnorderedElementsAre("catalogue.xml", ".prefs.sqlite.tmp-1-1"));
}

TEST_F(AtomicFileTest, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  WriteFileAtomically(file(), "old");
  ReadOnlyFolder readOnly(folder_.path());
  // Some users, such as root, can write despite the folder's permissions, and then there is no
  // failure to look at.
  if (!readOnly.works()) GTEST_SKIP() << "cannot make a folder read-only here";
  ExpectFailureNamingTheFile("new");
  EXPECT_EQ(ReadBytes(file()), "old");
}

TEST_F(AtomicFileTest, AFullDiskFailsAndKeepsTheOldFile) {
  WriteFileAtomically(file(), "old");
  {
    // The content is 16 times the limit, so writing has to break off partway. The inner block ends
    // the limit before the checks.
    FileSizeLimit full(4096);
    ExpectFailureNamingTheFile(std::string(64 * 1024, 'x'));
  }
  EXPECT_EQ(ReadBytes(file()), "old");
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml")) << "the half-written copy is removed";
}

// Every step of a write, made to fail at each of its occurrences, with both errors: the old file
// stays whole, nothing is left beside it, and the next write after the fault is complete.
TEST_F(AtomicFileTest, AFaultAtAnyStepKeepsTheOldFileAndTheNextWriteIsComplete) {
  struct Case {
    FileStep step;
    const char* reason;
  };
  // Large enough that writing it may take several steps, each of which is then made to fail in
  // turn.
  const std::string big(3 * 1024 * 1024, 'n');
  for (const Case& c : {Case{FileStep::Write, "cannot write the new content"},
                        Case{FileStep::Sync, "cannot sync the new content"},
                        Case{FileStep::Rename, "cannot move the new content into place"}}) {
    for (const int error : {ENOSPC, EIO}) {
      FileFaultInjector::Clear();
      WriteFileAtomically(file(), "old");
      // One undisturbed write is counted first, so the loop below covers as many occurrences as
      // the step really has, however the content is split.
      const std::uint64_t before = FileFaultInjector::Count(c.step);
      WriteFileAtomically(file(), big);
      const std::uint64_t steps = FileFaultInjector::Count(c.step) - before;
      // Without this, a step that was not counted would skip the loop and pass unchecked.
      ASSERT_GE(steps, 1u);
      for (std::uint64_t n = 1; n <= steps; ++n) {
        SCOPED_TRACE(std::string(c.reason) + ", occurrence " + std::to_string(n) + ", " + std::strerror(error));
        WriteFileAtomically(file(), "old");
        // Occurrences are counted from this call on, so it must come after the write that restores
        // "old". The fault fires once, which is why the later write of big succeeds without a
        // Clear.
        FileFaultInjector::FailNth(c.step, n, error);
        EXPECT_THAT(FailureOf(big), AllOf(HasSubstr(file().string()), HasSubstr(c.reason),
                                          HasSubstr(std::strerror(error))));
        EXPECT_EQ(ReadBytes(file()), "old");
        EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml"));
        WriteFileAtomically(file(), big);
        EXPECT_EQ(ReadBytes(file()), big);
      }
    }
  }
}

// The folder is synced after the rename, so this is the one failure here that leaves the new
// content in place: an error does not always mean the old file was kept.
TEST_F(AtomicFileTest, AFailedFolderSyncReportsTheNewContentThatIsInPlace) {
  FileFaultInjector::FailNth(FileStep::FolderSync, 1, EIO);
  EXPECT_THAT(FailureOf("new"), HasSubstr("cannot sync its folder"));
  EXPECT_EQ(ReadBytes(file()), "new");
}

TEST_F(AtomicFileTest, AFaultFromThenOnLastsUntilCleared) {
  WriteFileAtomically(file(), "old");
  FileFaultInjector::FailNth(FileStep::Sync, 1, EIO, /*fromThenOn=*/true);
  EXPECT_NE(FailureOf("new"), "");
  EXPECT_NE(FailureOf("new"), "");
  // One fault per failed write: each stopped at its first sync and did not try again.
  EXPECT_EQ(FileFaultInjector::Injected(), 2u);
  FileFaultInjector::Clear();
  EXPECT_EQ(FailureOf("new"), "");
}

// A fault armed for the n-th operation of a step counts from the arming: 0 and 1 both name the very
// next one.
TEST_F(AtomicFileTest, AFaultArmedForTheNthOperationFailsThatOne) {
  struct Case {
    std::uint64_t nth;
    int failingWrite;  // of the two writes that follow, from 1
  };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE("nth " + std::to_string(c.nth));
    FileFaultInjector::Clear();
    WriteFileAtomically(file(), "old");
    FileFaultInjector::FailNth(FileStep::Sync, c.nth, EIO);
    EXPECT_EQ(FailureOf("first") != "", c.failingWrite == 1);
    EXPECT_EQ(FailureOf("second") != "", c.failingWrite == 2);
  }
}

// Whatever is planted under the names a write uses, nothing outside the game's own file changes:
// a link at the temporary name is not written through, and a link, a FIFO, a folder or a device
// at the file's own name is refused rather than replaced; an append neither follows a link nor
// writes into a FIFO.
TEST_F(AtomicFileTest, NothingPlantedUnderItsNamesIsWrittenThroughOrReplaced) {
  const fs::path victim = folder_.path() / "victim";
  const auto plant = [&](const fs::path& at) {
    testing_support::WriteBytes(victim, "the victim's own");
    fs::remove_all(at);
    fs::create_symlink(victim, at);
  };
  plant(TemporaryFileFor(file()));
  WriteFileAtomically(file(), "new");
  EXPECT_EQ(ReadBytes(victim), "the victim's own");
  EXPECT_EQ(fs::symlink_status(file()).type(), fs::file_type::regular);
  EXPECT_EQ(ReadBytes(file()), "new");

  const fs::path pipe = folder_.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A reader of its own, so that a writer that took the FIFO for a file would not block.
  const int reader = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const fs::path link = folder_.path() / "link";
  const fs::path device = folder_.path() / "device";
  const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  struct Case {
    fs::path at;
    std::string kind;
  };
  std::vector<Case> cases = {{link, "a symbolic link"}, {pipe, "a FIFO"}, {folder_.path() / "sub", "a folder"}};
  if (haveDevice) cases.push_back({device, "a device"});
  fs::create_directory(folder_.path() / "sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    if (c.at == link) plant(link);
    const fs::file_type type = fs::symlink_status(c.at).type();
    try {
      WriteFileAtomically(c.at, "new");
      ADD_FAILURE() << "replaced";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr(c.at.string()), HasSubstr("it is " + c.kind)));
    }
    EXPECT_EQ(fs::symlink_status(c.at).type(), type) << "left as it was";
    if (c.at == link || c.at == pipe) {
      if (c.at == link) plant(link);
      EXPECT_THROW(AppendToFile(c.at, "line\n"), std::runtime_error);
      EXPECT_EQ(fs::symlink_status(c.at).type(), type);
    }
    EXPECT_EQ(ReadBytes(victim), "the victim's own");
  }
  char buffer[16];
  EXPECT_LT(::read(reader, buffer, sizeof buffer), 0) << "nothing went into the FIFO";
  ::close(reader);
}

TEST_F(AtomicFileTest, AFullDiskFailsOnlyUnderItsFolderUntilSwitchedOff) {
  TempFolder elsewhere{"ms-atomic-other"};
  WriteFileAtomically(file(), "old");
  FileFaultInjector::SetDiskFull(folder_.path(), true);
  EXPECT_THAT(FailureOf("new"), HasSubstr("No space left on device"));
  EXPECT_THROW(AppendToFile(folder_.path() / "log", "line\n"), std::runtime_error);
  // A move within the folder fails too, and the check of "old" below shows that the file stayed
  // where it was.
  EXPECT_THROW(MoveFile(file(), folder_.path() / "aside"), std::runtime_error);
  EXPECT_NO_THROW(WriteFileAtomically(elsewhere.path() / "file", "other folder"));
  EXPECT_EQ(ReadBytes(file()), "old");
  FileFaultInjector::SetDiskFull(folder_.path(), false);
  EXPECT_EQ(FailureOf("new"), "");
  EXPECT_EQ(ReadBytes(file()), "new");
}

TEST_F(AtomicFileTest, AppendsMovesRemovesAndCorrupts) {
  AppendToFile(file(), "one\n");
  AppendToFile(file(), "two\n");
  EXPECT_EQ(ReadBytes(file()), "one\ntwo\n");
  MoveFile(file(), folder_.path() / "moved");
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("moved"));
  EXPECT_TRUE(RemoveFile(folder_.path() / "moved"));
  // Removing a file that is not there is answered with false, not with an exception.
  EXPECT_FALSE(RemoveFile(folder_.path() / "moved"));

  const std::string original(300, 'a');
  WriteFileAtomically(file(), original);
  CorruptFile(file());
  const std::string corrupted = ReadBytes(file());
  ASSERT_EQ(corrupted.size(), original.size());
  // Of 300 bytes, the middle third, 100 to 199, is overwritten and the size stays the same. No 'a'
  // may remain there, so each of those bytes must really change.
  EXPECT_EQ(corrupted.substr(0, 100), original.substr(0, 100));
  EXPECT_EQ(corrupted.substr(200), original.substr(200));
  EXPECT_EQ(corrupted.substr(100, 100).find('a'), std::string::npos) << "the middle is garbage";
  WriteFileAtomically(file(), "");
  CorruptFile(file());
  EXPECT_EQ(ReadBytes(file()).size(), 1u) << "an empty file gets one byte of garbage";
  EXPECT_THROW(CorruptFile(folder_.path() / "missing"), std::runtime_error);
}

// A folder whose syncs are skipped (a scenario's, thrown away afterwards) still gets whole files,
// and the faults injected into its sync steps still happen.
TEST_F(AtomicFileTest, AFolderThatSkipsSyncsStillWritesWholeAndFailsWhereFaultsSay) {
  SetSyncSkippedUnder(folder_.path(), true);
  WriteFileAtomically(file(), "old");
  EXPECT_EQ(ReadBytes(file()), "old");
  for (const FileStep step : {FileStep::Sync, FileStep::FolderSync}) {
    FileFaultInjector::FailNth(step, 1, EIO);
    EXPECT_NE(FailureOf("new"), "") << "step " << static_cast<int>(step);
  }
  EXPECT_EQ(ReadBytes(file()), "new") << "the folder sync failed after the new content was in place";
  SetSyncSkippedUnder(folder_.path(), false);
}

// A reader that keeps the count knows whether any file changed through the layer since it looked.
TEST_F(AtomicFileTest, EveryChangeThroughTheLayerIsCountedFailedOnesIncluded) {
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"a write", [&] { WriteFileAtomically(file(), "one"); }},
      {"an append", [&] { AppendToFile(file(), "two"); }},
      {"a move", [&] { MoveFile(file(), folder_.path() / "moved"); }},
      {"a removal", [&] { RemoveFile(folder_.path() / "moved"); }},
      {"a write that fails", [&] {
         FileFaultInjector::FailNth(FileStep::Rename, 1, EIO);
         EXPECT_NE(FailureOf("three"), "");
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    const std::uint64_t before = FileChangeCount();
    change();
    EXPECT_GT(FileChangeCount(), before);
  }
}

// A file written in pieces replaces the old one only when committed; abandoned or failed half-way,
// it leaves the old one and nothing beside it.
TEST_F(AtomicFileTest, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted) {
  WriteFileAtomically(file(), "old");
  {
    AtomicFileWriter writer(file());
    writer.Write("new ");
    writer.Write("content");
    EXPECT_EQ(ReadBytes(file()), "old");
    writer.Commit();
  }
  EXPECT_EQ(ReadBytes(file()), "new content");
  {
    AtomicFileWriter abandoned(file());
    abandoned.Write("half of it");
  }
  {
    AtomicFileWriter failing(file());
    failing.Write("first piece");
    FileFaultInjector::FailNth(FileStep::Write, 1, ENOSPC);
    EXPECT_THAT([&] { failing.Write("second piece"); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr(file().string()), HasSubstr("cannot write the new content"))));
  }
  EXPECT_EQ(ReadBytes(file()), "new content");
  EXPECT_THAT(FileNames(folder_.path()), ElementsAre("catalogue.xml"));
}

TEST_F(AtomicFileTest, ReadsAPartOfARegularFile) {
  const fs::path digits = folder_.path() / "digits";
  testing_support::WriteBytes(digits, "0123456789");
  EXPECT_EQ(ReadFilePart(digits, 3, 4), "3456");
  EXPECT_EQ(ReadFilePart(digits, 10, 0), "");
  EXPECT_THAT([&] { ReadFilePart(digits, 8, 4); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("it ends before byte 12")));
  EXPECT_THAT([&] { ReadFilePart(folder_.path(), 0, 1); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("it is a folder, not a file")));
  EXPECT_THROW(ReadFilePart(folder_.path() / "missing", 0, 1), std::runtime_error);
}

// A read takes a regular file whole, up to its cap, and refuses at once what never ends or waits.
TEST_F(AtomicFileTest, ReadsOnlyRegularFilesUpToTheirCap) {
  const fs::path small = folder_.path() / "small";
  testing_support::WriteBytes(small, "0123456789");
  EXPECT_EQ(ReadWholeFile(small, 10), "0123456789");
  EXPECT_EQ(ReadFileIfPresent(folder_.path() / "missing", 10), std::nullopt);
  EXPECT_THROW(ReadWholeFile(folder_.path() / "missing", 10), std::runtime_error);
  // A file past its cap is refused whole, even when its size says nothing of it.
  const fs::path sparse = folder_.path() / "sparse";
  testing_support::WriteBytes(sparse, "");
  fs::resize_file(sparse, 1 << 20);
  // A FIFO that already holds bytes and has a writer: a reader that took it for a file would return them.
  const fs::path pipe = folder_.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "log", 3), 3);
  struct Case {
    fs::path file;
    std::size_t cap;
    std::string refusal;
  };
  const Case cases[] = {
      {small, 9, "it holds 10 bytes, more than the 9"},
      {sparse, 4096, "it holds 1048576 bytes, more than the 4096"},
      {folder_.path(), 4096, "it is a folder, not a file"},
      {pipe, 4096, "it is a FIFO, not a file"},
  };
  for (const Case& c : cases) {
    try {
      const std::optional<std::string> bytes = ReadFileIfPresent(c.file, c.cap);
      ADD_FAILURE() << c.file << " was read (" << (bytes ? bytes->size() : 0) << " bytes)";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), AllOf(HasSubstr(c.file.string()), HasSubstr(c.refusal)));
    }
  }
  ::close(writer);
}

}  // namespace
}  // namespace ms
