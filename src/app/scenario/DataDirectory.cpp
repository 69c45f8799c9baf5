#include "app/scenario/DataDirectory.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/store/AtomicFile.h"

namespace ms::scenario {

namespace {

// The folder the data directories go in: the system's temporary folder, or its memory-backed twin
// when none is asked for by TMPDIR. A scenario creates and removes a dozen files: on a disk
// that others keep busy each of those steps can wait for the journal longer than the game runs.
std::filesystem::path FolderForDataDirectories(std::error_code& error) {
  const std::filesystem::path memory = "/dev/shm";
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK | X_OK) == 0)
    return memory;
  error.clear();
  return std::filesystem::temp_directory_path(error);
}

}  // namespace

DataDirectory::DataDirectory() {
  std::error_code error;
  const std::filesystem::path temp = FolderForDataDirectories(error);
  if (error) throw std::runtime_error("no temporary folder for a scenario's data directory: " + error.message());
  std::string pattern = (temp / "missionshooter-scenario-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create a scenario data directory in " + temp.string() + ": " +
                             std::strerror(errno));
  path_ = pattern;
  SetSyncSkippedUnder(path_, true);
}

DataDirectory::~DataDirectory() {
  SetSyncSkippedUnder(path_, false);
  std::error_code ignored;  // a folder left behind in the temporary folder harms no one
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace ms::scenario
