/*
 * Builds a report in a temporary folder next to its destination and swaps it in by moving it
 * there. The constructor checks the destination, sweeps partial folders left beside it, then
 * creates its own and holds a flock on a file inside it; that lock tells another report's sweep
 * that the builder is still alive. The caller fills the folder and calls Commit, which checks
 * again, moves an earlier report aside and tries to put it back if the final move fails. Unless
 * Commit succeeds, the destructor removes the temporary folder.
 */
#include "app/report/ReportFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFile = ".building";
// A partial folder of a version that took no lock counts as left behind after this long.
constexpr auto kUnlockedPartialAge = std::chrono::hours(1);

fs::path Normal(fs::path destination) {
  destination = destination.lexically_normal();
  // "out/" normalizes to a path with an empty file name, so the parent step turns it into "out";
  // names built by appending to it would otherwise land inside the folder.
  if (destination.filename().empty()) destination = destination.parent_path();
  return destination;
}

fs::path FolderBeside(const fs::path& destination, const char* kind) {
  // mkdtemp overwrites the six X's in this buffer with the suffix it chose, so the string returned
  // names the real folder.
  std::string pattern = destination.string() + kind + "-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create the report folder " + pattern + ": " + std::strerror(errno));
  return pattern;
}

// What a report folder holds: the page, its data, the files of failed seeds, the job script.
bool OnlyReportEntries(const fs::path& folder) {
  static const std::set<std::string> kEntries{"report.json", "report.html", "runs", "job.sh", kLockFile};
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (!kEntries.contains(entry.path().filename().string())) return false;
  return !error;
}

// A partial folder whose report is gone: its lock is free, or it has none and is old.
bool LeftBehind(const fs::path& folder) {
  const int fd = ::open((folder / kLockFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    std::error_code error;
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(folder, error);
    return !error && age > kUnlockedPartialAge && OnlyReportEntries(folder);
  }
  // The kernel drops a flock once its last descriptor is closed, even by a kill, so getting it
  // without waiting shows that no builder holds it.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

void SweepPartialFolders(const fs::path& destination) {
  const std::string prefix = destination.filename().string() + ".partial-";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(destination.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    // Six is the length of mkdtemp's suffix: for "out", a name such as "out.partial-a1B2c3" goes
    // on to the next test.
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
    if (!entry.is_directory(error) || entry.is_symlink(error) || !LeftBehind(entry.path())) continue;
    fs::remove_all(entry.path(), error);
  }
}

}  // namespace

void CheckReportDestination(const fs::path& given) {
  const fs::path destination = Normal(given);
  if (destination.empty() || destination == destination.root_path() || destination.filename() == "..")
    throw std::runtime_error("cannot put a report in place of " + given.string() + ": name a folder of its own");
  std::error_code error;
  const fs::path parent = destination.parent_path().empty() ? fs::path(".") : destination.parent_path();
  if (!fs::is_directory(parent, error))
    throw std::runtime_error("cannot create the report folder " + destination.string() + ": " + parent.string() +
                             " is not a folder");
  const auto status = fs::symlink_status(destination, error);
  if (!fs::exists(status)) return;
  if (!fs::is_directory(status))
    throw std::runtime_error("the output folder is a file: " + destination.string());
  if (!OnlyReportEntries(destination))
    throw std::runtime_error(destination.string() +
                             " holds files that are not a report; a report replaces only an earlier one or an "
                             "empty folder");
}

ReportFolder::ReportFolder(fs::path destination) : destination_(Normal(std::move(destination))) {
  CheckReportDestination(destination_);
  SweepPartialFolders(destination_);
  temporary_ = FolderBeside(destination_, ".partial");
  lock_ = ::open((temporary_ / kLockFile).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    // Saved before the cleanup, whose own calls may change errno.
    const std::string reason = std::strerror(errno);
    std::error_code ignored;
    // The destructor does not run for a constructor that throws, so the folder is removed here.
    fs::remove_all(temporary_, ignored);
    throw std::runtime_error("cannot lock the report folder " + temporary_.string() + ": " + reason);
  }
}

ReportFolder::~ReportFolder() {
  if (lock_ >= 0) ::close(lock_);
  if (committed_) return;
  std::error_code ignored;
  fs::remove_all(temporary_, ignored);
}

void ReportFolder::Commit() {
  CheckReportDestination(destination_);  // nothing may have moved in while the seeds played
  RemoveFile(temporary_ / kLockFile);
  std::error_code error;
  fs::path old;
  if (fs::exists(fs::symlink_status(destination_, error))) {
    old = FolderBeside(destination_, ".old");
    try {
      MoveFile(destination_, old);
    } catch (...) {
      // fs::remove deletes a folder only when it is empty, so this cannot take an earlier report
      // with it.
      fs::remove(old, error);
      throw;
    }
  }
  try {
    MoveFile(temporary_, destination_);
  } catch (...) {
    if (!old.empty()) MoveFile(old, destination_);  // the earlier report back where it was
    throw;
  }
  // From here the destructor leaves the files alone, and failing to delete the old report does not
  // undo the new one.
  committed_ = true;
  if (!old.empty()) fs::remove_all(old, error);
}

}  // namespace ms
