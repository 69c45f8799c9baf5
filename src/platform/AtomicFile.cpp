/*
 * Replaces a file through a temporary sibling, so the target's name never refers to half-written
 * content. WriteFileAtomically creates the sibling, fills and syncs it, renames it over the target
 * and then syncs the folder; a failure before the rename completes removes the sibling and throws.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ms {
namespace {

std::runtime_error WriteError(const std::filesystem::path& file, std::string_view what, int error) {
  return std::runtime_error("cannot write " + file.string() + ": " + std::string(what) + ": " +
                            std::strerror(error));
}

// A name no other writer uses: two threads or processes may save the same file at once.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file) {
  static std::atomic<unsigned> counter{0};
  // The process id separates processes and the counter separates threads. Staying in the same
  // folder keeps the rename within one directory.
  return file.parent_path() / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                               std::to_string(counter.fetch_add(1)));
}

int OpenTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  for (;;) {
    temporary = TemporaryNameFor(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL refuses an existing name, such as a leftover from a crashed run; the next pass takes
    // the next counter value.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop might never end.
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); the rename
// has still happened, so that is no reason to fail the write.
void SyncFolder(const std::filesystem::path& file) {
  // A bare file name has no parent path, so the current folder is synced.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw WriteError(file, "cannot open its folder to sync it", errno);
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!synced) throw WriteError(file, "cannot sync its folder", error);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary;
  const int fd = OpenTemporary(file, temporary);
  if (fd < 0) throw WriteError(file, "cannot create a temporary file beside it", errno);

  const char* failedStep = nullptr;
  if (!WriteAll(fd, bytes)) failedStep = "cannot write the new content";
  else if (::fsync(fd) != 0) failedStep = "cannot sync the new content";
  int error = errno;
  // An earlier failure keeps its own step and error code; the descriptor is closed either way.
  if (::close(fd) != 0 && !failedStep) {
    failedStep = "cannot close the new content";
    error = errno;
  }
  if (!failedStep && ::rename(temporary.c_str(), file.c_str()) != 0) {
    failedStep = "cannot move the new content into place";
    error = errno;
  }
  if (failedStep) {
    ::unlink(temporary.c_str());
    throw WriteError(file, failedStep, error);
  }
  SyncFolder(file);
}

}  // namespace ms
