#pragma once
// A report folder built whole beside its final place and renamed into it, so a killed run leaves
// the previous report (or none) and never half a page. A folder not committed is removed.

#include <filesystem>

namespace ms {

class ReportFolder {
 public:
  // Creates the temporary folder beside `destination`; throws std::runtime_error naming the
  // folder when it cannot (a missing or read-only parent).
  explicit ReportFolder(std::filesystem::path destination);
  ~ReportFolder();
  ReportFolder(const ReportFolder&) = delete;
  ReportFolder& operator=(const ReportFolder&) = delete;

  const std::filesystem::path& path() const { return temporary_; }
  // Puts the folder in place of `destination`, replacing an earlier report there.
  void Commit();

 private:
  std::filesystem::path destination_;
  std::filesystem::path temporary_;
  bool committed_ = false;
};

}  // namespace ms
