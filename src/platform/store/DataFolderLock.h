#pragma once
// One game per data folder. Two games writing one folder would each overwrite what the other
// saved; the second one is refused instead. The lock is the system's exclusive lock on a file in
// the folder (.lock), held while the object lives and let go by the system however the process
// ends, killed included; the file holds the process id of its holder, so the refusal can name it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace ms {

class DataFolderLock {
 public:
  static constexpr std::string_view kFileName = ".lock";

  // Takes the lock on `folder`, which must exist. Throws std::runtime_error "the data folder DIR
  // is in use by another game (process N)" when another process holds it, or naming the folder and
  // the reason when its lock file cannot be made.
  static DataFolderLock Take(const std::filesystem::path& folder);
  // Takes it only if no process holds it: none otherwise, or when there is no lock file at all
  // (the folder was never a game's, or its game is still starting).
  static std::optional<DataFolderLock> TakeIfAbandoned(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace ms
