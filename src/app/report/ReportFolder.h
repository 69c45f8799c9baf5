#pragma once
// A report folder built whole beside its final place and renamed into it, so a killed run leaves
// the previous report (or none) and never half a page. A folder not committed is removed; one
// left by a run that was killed outright is swept by the next report beside it. Only an empty
// folder or an earlier report is ever replaced.

#include <filesystem>

namespace ms {

class ReportFolder {
 public:
  // Checks that `destination` may take a report (its parent exists; it is missing, empty or a
  // report), sweeps the partial folders that killed reports left beside it, and creates the
  // temporary folder. Throws std::runtime_error naming the folder and what is wrong.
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
  int lock_ = -1;  // held while the folder is being built, so no other report sweeps it
  bool committed_ = false;
};

// Throws std::runtime_error unless `destination` may take a report: a folder that is missing,
// empty or holds a report, in a folder that exists. Checked before anything is played.
void CheckReportDestination(const std::filesystem::path& destination);

}  // namespace ms
