#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/store/FileFaultInjector.h"

namespace ms {
namespace {

std::atomic<std::uint64_t> changes{0};

void CountChange() { changes.fetch_add(1, std::memory_order_release); }

// Counts a change of the file layer as it ends, however it ends.
struct CountedChange {
  CountedChange() = default;
  CountedChange(const CountedChange&) = delete;
  ~CountedChange() { CountChange(); }
};

std::runtime_error FileError(std::string_view verb, const std::filesystem::path& file, std::string_view what,
                             int error) {
  return std::runtime_error(std::string(verb) + " " + file.string() + ": " + std::string(what) + ": " +
                            std::strerror(error));
}

std::runtime_error WriteError(const std::filesystem::path& file, std::string_view what, int error) {
  return FileError("cannot write", file, what, error);
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Each system call of the layer, preceded by the injected fault for its step if there is one.
bool Fails(FileStep step, const std::filesystem::path& file) {
  // An injected error goes into errno, so callers handle it exactly like a failed system call.
  if (const int error = FileFaultInjector::Check(step, file)) {
    errno = error;
    return true;
  }
  return false;
}

bool WriteAll(int fd, const std::filesystem::path& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Asked before each write call, so a fault can also strike after part of the bytes has gone
    // out.
    if (Fails(FileStep::Write, file)) return false;
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal interrupted the call before it wrote anything, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A write of zero bytes sets no errno and would repeat forever, so it is reported as a full
    // disk.
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    // A short write is normal: if 4 of 10 bytes went out, the next round sends the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

struct SkippedSyncs {
  std::mutex mutex;
  std::optional<std::string> folder;  // absolute, normal, ending in '/'
};

SkippedSyncs& Skipped() {
  static SkippedSyncs skipped;
  return skipped;
}

bool SyncSkipped(const std::filesystem::path& file) {
  SkippedSyncs& skipped = Skipped();
  std::lock_guard lock(skipped.mutex);
  return skipped.folder && std::filesystem::absolute(file).lexically_normal().string().starts_with(*skipped.folder);
}

bool Sync(int fd, const std::filesystem::path& file) {
  return !Fails(FileStep::Sync, file) && (SyncSkipped(file) || ::fsync(fd) == 0);
}

bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return !Fails(FileStep::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

// Makes a rename durable. Some file systems cannot sync a folder (EINVAL); the rename has still
// happened, so that is no reason to fail.
void SyncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  if (Fails(FileStep::FolderSync, file)) throw WriteError(file, "cannot sync its folder", errno);
  if (SyncSkipped(file)) return;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw WriteError(file, "cannot open its folder to sync it", errno);
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  ::close(fd);
  if (!synced) throw WriteError(file, "cannot sync its folder", error);
}

// Only a regular file is ever replaced: a link, a folder, a device or a FIFO under the name is
// refused, so that no write lands anywhere but in a file of the game's own.
void RefuseUnlessRegular(const std::filesystem::path& file, std::string_view verb) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return;
  throw std::runtime_error(std::string(verb) + " " + file.string() + ": it is " + KindOf(info.st_mode) +
                           "; only a regular file is replaced");
}

// Earlier builds named each temporary file ".<name>.tmp-PID-N", so every interrupted save left
// one behind for good; a successful write of the same target clears them away.
void RemoveEarlierTemporaries(const std::filesystem::path& file) {
  const std::string prefix = "." + file.filename().string() + ".tmp-";
  std::error_code error;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // With the error code passed in, a folder that cannot be opened gives an empty loop. The prefix
  // ends in a dash, so the current ".tmp" name never matches.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().filename().string().starts_with(prefix)) ::unlink(entry.path().c_str());
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
  // Staying in the target's folder keeps the rename within one file system, which it needs to
  // replace the target in one step.
  return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

void SetSyncSkippedUnder(const std::filesystem::path& folder, bool skipped) {
  SkippedSyncs& state = Skipped();
  std::lock_guard lock(state.mutex);
  if (skipped) state.folder = (std::filesystem::absolute(folder).lexically_normal() / "").string();
  else state.folder.reset();
}

std::uint64_t FileChangeCount() { return changes.load(std::memory_order_acquire); }

namespace {

// Refused before the change begins, so that a refusal is not counted as one.
const std::filesystem::path& Replaceable(const std::filesystem::path& file) {
  RefuseUnlessRegular(file, "cannot write");
  return file;
}

}  // namespace

// The change is counted once it has ended, however it ends: when the writer goes, or when it
// could not even begin.
AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& file)
    : file_(Replaceable(file)), temporary_(TemporaryFileFor(file)) {
  try {
    if (Fails(FileStep::Create, temporary_)) throw WriteError(file_, "cannot create a temporary file beside it", errno);
    // What a killed writer left under the temporary name, or anything planted there, is removed and
    // never written through: the new file is created afresh and links are not followed.
    if (::unlink(temporary_.c_str()) != 0 && errno != ENOENT)
      throw WriteError(file_, "cannot remove the old temporary file beside it", errno);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) throw WriteError(file_, "cannot create a temporary file beside it", errno);
  } catch (...) {
    CountChange();
    throw;
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  CountChange();
}

void AtomicFileWriter::Fail(const char* step, int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  throw WriteError(file_, step, error);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) throw std::logic_error("a write to " + file_.string() + " after it ended");
  if (!WriteAll(fd_, temporary_, bytes)) Fail("cannot write the new content", errno);
}

void AtomicFileWriter::Commit() {
  if (fd_ < 0) throw std::logic_error("a commit of " + file_.string() + " after it ended");
  if (!Sync(fd_, temporary_)) Fail("cannot sync the new content", errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("cannot close the new content", errno);
  if (!Rename(temporary_, file_)) Fail("cannot move the new content into place", errno);
  committed_ = true;
  SyncFolder(file_);
  RemoveEarlierTemporaries(file_);
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  AtomicFileWriter writer(file);
  writer.Write(bytes);
  writer.Commit();
}

void AppendToFile(const std::filesystem::path& file, std::string_view bytes) {
  const CountedChange counted;
  if (Fails(FileStep::Create, file)) throw FileError("cannot append to", file, "cannot open it", errno);
  // Not through a link, and not into a FIFO or a device: non-blocking until it is known to be a file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ELOOP) throw std::runtime_error("cannot append to " + file.string() + ": it is a symbolic link");
  if (fd < 0) throw FileError("cannot append to", file, "cannot open it", errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw std::runtime_error("cannot append to " + file.string() + ": it is " + KindOf(info.st_mode) + ", not a file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const bool written = WriteAll(fd, file, bytes);
  const int error = errno;
  ::close(fd);
  if (!written) throw FileError("cannot append to", file, "cannot write", error);
}

void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // A folder may take the place of an empty folder (a report folder swapped in); a file never takes
  // the place of anything but a file.
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(from, error)))
    RefuseUnlessRegular(to, "cannot move " + from.string() + " to");
  const CountedChange counted;
  if (!Rename(from, to)) throw FileError("cannot move", from, "to " + to.string(), errno);
  SyncFolder(to);
}

bool RemoveFile(const std::filesystem::path& file) {
  const CountedChange counted;
  if (::unlink(file.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  throw FileError("cannot remove", file, "unlink", errno);
}

namespace {

// A regular file open to be read, closed with the object; anything else is refused at once.
class FileToRead {
 public:
  // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file ignores it.
  explicit FileToRead(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    if (fd_ < 0 && errno == ENOENT) return;
    if (fd_ < 0) throw FileError("cannot read", file, "cannot open it", errno);
    if (::fstat(fd_, &info_) != 0) {
      const int error = errno;
      ::close(fd_);
      throw FileError("cannot read", file, "cannot look at it", error);
    }
    if (!S_ISREG(info_.st_mode)) {
      ::close(fd_);
      throw std::runtime_error("cannot read " + file.string() + ": it is " + KindOf(info_.st_mode) + ", not a file");
    }
  }
  ~FileToRead() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileToRead(const FileToRead&) = delete;

  bool missing() const { return fd_ < 0; }
  int fd() const { return fd_; }
  const struct stat& info() const { return info_; }

 private:
  int fd_;
  struct stat info_ {};
};

}  // namespace

std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file, std::size_t maxBytes) {
  const FileToRead in(file);
  if (in.missing()) return std::nullopt;
  const int fd = in.fd();
  const struct stat& info = in.info();
  const auto tooLarge = [&](std::uintmax_t size) {
    return std::runtime_error("cannot read " + file.string() + ": it holds " + std::to_string(size) +
                              " bytes, more than the " + std::to_string(maxBytes) + " such a file may");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throw tooLarge(static_cast<std::uintmax_t>(info.st_size));
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t length = 0;
  // Read to the end, one byte past the cap at most: a file that grows while it is read stays bounded.
  while (length <= maxBytes) {
    if (length == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError("cannot read", file, "read", errno);
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  if (length > maxBytes) throw tooLarge(length);
  bytes.resize(length);
  return bytes;
}

std::string ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  std::optional<std::string> bytes = ReadFileIfPresent(file, maxBytes);
  if (!bytes) throw FileError("cannot read", file, "cannot open it", ENOENT);
  return std::move(*bytes);
}

std::string ReadFilePart(const std::filesystem::path& file, std::uint64_t offset, std::size_t size) {
  const FileToRead in(file);
  if (in.missing()) throw FileError("cannot read", file, "cannot open it", ENOENT);
  std::string bytes(size, '\0');
  std::size_t length = 0;
  while (length < size) {
    const ssize_t got = ::pread(in.fd(), bytes.data() + length, size - length, static_cast<off_t>(offset + length));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError("cannot read", file, "read", errno);
    if (got == 0)
      throw std::runtime_error("cannot read " + file.string() + ": it ends before byte " +
                               std::to_string(offset + size));
    length += static_cast<std::size_t>(got);
  }
  return bytes;
}

void CorruptFile(const std::filesystem::path& file) {
  constexpr std::size_t kLargestCorrupted = 64u << 20;
  std::string bytes = ReadWholeFile(file, kLargestCorrupted);
  const std::size_t length = std::max<std::size_t>(bytes.size() / 3, 1);
  const std::size_t start = bytes.size() / 3;
  bytes.resize(std::max(bytes.size(), start + length));
  for (std::size_t i = 0; i < length; ++i) bytes[start + i] = static_cast<char>(0xA5 ^ (i * 37));
  WriteFileAtomically(file, bytes);
}

namespace {
std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Taken(const std::filesystem::path& name) {
  std::error_code error;
  return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
}
}  // namespace

std::filesystem::path DamagedAsideName(const std::filesystem::path& file,
                                       std::span<const char* const> companions) {
  const std::string stamp = ".damaged-" + LocalTimeStamp();
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += stamp + (n == 1 ? "" : "-" + std::to_string(n));
    bool taken = Taken(aside);
    for (const char* suffix : companions) taken = taken || Taken(aside.string() + suffix);
    if (!taken) return aside;
  }
}

}  // namespace ms
