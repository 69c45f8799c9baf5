/*
 * Creates a uniquely named folder under the system's temporary folder and deletes it with its
 * contents on destruction.
 */
#include "app/scenario/DataDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ms::scenario {

DataDirectory::DataDirectory() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) throw std::runtime_error("no temporary folder for a scenario's data directory: " + error.message());
  // mkdtemp needs the six X at the end and overwrites them in place with the name it chose, so
  // this must be a writable string; path_ takes it afterwards.
  std::string pattern = (temp / "missionshooter-scenario-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create a scenario data directory in " + temp.string() + ": " +
                             std::strerror(errno));
  path_ = pattern;
}

DataDirectory::~DataDirectory() {
  std::error_code ignored;  // a folder left behind in the temporary folder harms no one
  // The error_code overload reports a failed removal without throwing a filesystem_error out of
  // the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace ms::scenario
