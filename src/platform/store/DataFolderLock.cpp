/*
 * Guards a data folder with an flock on a file inside it, owned by a move-only object whose
 * descriptor is the lock. Take creates the file if needed, locks it and records the process id;
 * TakeIfAbandoned only tries a file that is already there. Closing the descriptor releases the
 * lock, and the file itself stays in the folder.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ms {
namespace {

[[noreturn]] void CannotLock(const std::filesystem::path& folder, const std::string& reason) {
  throw std::runtime_error("cannot use data directory " + folder.string() + ": cannot lock it: " + reason);
}

// The holder's process id as it wrote it, or empty when it has not yet.
std::string Holder(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  std::string holder(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
  // Text with anything but digits counts as no id, so stray content never reaches the refusal
  // message.
  return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string();
}

// Writes this process's id as the holder's. A holder that cannot still holds the lock; a refusal
// then names no process.
void SignIn(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Truncating comes first because a shorter id would leave old digits behind: "99\n" written over
  // "12345\n" would read "99\n45\n".
  const bool signed_ = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
  static_cast<void>(signed_);
}

}  // namespace

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC keeps a program started with exec from inheriting the descriptor, and the lock with
  // it.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) CannotLock(folder, std::string("cannot open ") + file.string() + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since the pread and close that follow may change errno.
    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? Holder(fd) : std::string();
    ::close(fd);
    if (error != EWOULDBLOCK) CannotLock(folder, std::strerror(error));
    throw std::runtime_error("the data folder " + folder.string() + " is in use by another game (" +
                             (holder.empty() ? std::string("a process starting up") : "process " + holder) + ")");
  }
  SignIn(fd);
  return DataFolderLock(fd);
}

std::optional<DataFolderLock> DataFolderLock::TakeIfAbandoned(const std::filesystem::path& folder) {
  // Without O_CREAT, asking about a folder never leaves a lock file in it.
  const int fd = ::open((folder / kFileName).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is released before the other one is taken over; -1 in the source keeps
    // its destructor from closing the same descriptor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ms
