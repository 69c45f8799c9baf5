#pragma once
// A scenario's own data directory: a new empty folder under the system's temporary folder, so
// each scenario starts from an empty store, removed with its contents when the object goes.

#include <filesystem>

namespace ms {

class ScenarioDataDirectory {
 public:
  // Throws std::runtime_error naming the temporary folder when no folder can be made there.
  ScenarioDataDirectory();
  ~ScenarioDataDirectory();
  ScenarioDataDirectory(const ScenarioDataDirectory&) = delete;
  ScenarioDataDirectory& operator=(const ScenarioDataDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ms
