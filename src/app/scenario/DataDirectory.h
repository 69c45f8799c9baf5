#pragma once
// A scenario's own data directory: a new empty folder under the system's temporary folder (in
// memory where the system has one, /dev/shm, and TMPDIR names no other), so
// each scenario starts from an empty store, removed with its contents when the object goes. Since
// it is thrown away, the file layer does not wait for the disk to hold what is written in it.

#include <filesystem>

namespace ms::scenario {

class DataDirectory {
 public:
  // Throws std::runtime_error naming the temporary folder when no folder can be made there.
  DataDirectory();
  ~DataDirectory();
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ms::scenario
