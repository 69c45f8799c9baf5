/*
 * Picks the folder for the player's files from the environment, then proves it usable by writing
 * to it. DefaultDataDirectory only builds a path and touches no disk; PrepareDataDirectory creates
 * the folder and runs a create-and-delete probe in it. Both report failure by throwing
 * std::runtime_error.
 */
#include "platform/store/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ms {
namespace {

constexpr const char* kFolderName = "missionshooter";
constexpr const char* kWriteProbe = ".write-probe";

// Relative values are invalid in the XDG base directory rules and are ignored like unset ones.
const char* AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

[[noreturn]] void Unusable(const std::filesystem::path& directory, const std::string& reason) {
  throw std::runtime_error("cannot use data directory " + directory.string() + ": " + reason);
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  if (const char* dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"))
    return std::filesystem::path(dataHome) / kFolderName;
  if (const char* home = AbsoluteFromEnvironment("HOME"))
    return std::filesystem::path(home) / ".local" / "share" / kFolderName;
  throw std::runtime_error("cannot find a data directory: set HOME or XDG_DATA_HOME to an absolute path");
}

void PrepareDataDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // An existing directory is no error here, so a second start passes this point like the first.
  if (error) Unusable(directory, error.message());
  if (!std::filesystem::is_directory(directory, error)) Unusable(directory, "it is not a directory");

  // One name for every start, so that a probe left by a killed run is cleared by the next.
  const std::filesystem::path probe = directory / kWriteProbe;
  // ENOENT is the usual case, no leftover probe. A leftover must go first, because O_EXCL below
  // refuses a name that already exists.
  if (::unlink(probe.c_str()) != 0 && errno != ENOENT)
    Unusable(directory, std::string("cannot remove files from it: ") + std::strerror(errno));
  // Creating a real file tests what permission bits alone can't show, such as a read-only mount.
  // O_EXCL and O_NOFOLLOW ensure that the probe is a new file, not an existing one or a link's
  // target.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) Unusable(directory, std::string("cannot create files in it: ") + std::strerror(errno));
  ::close(fd);
  if (::unlink(probe.c_str()) != 0)
    Unusable(directory, std::string("cannot remove files from it: ") + std::strerror(errno));
}

}  // namespace ms
