/*
 * Builds the report in a uniquely named sibling folder and, on Commit, moves any earlier report
 * aside before the new one takes its name.
 */
#include "app/report/ReportFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/store/AtomicFile.h"

namespace ms {

namespace {

std::filesystem::path FolderBeside(const std::filesystem::path& destination, const char* kind) {
  std::string pattern = destination.string() + kind + "-XXXXXX";
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create the report folder " + pattern + ": " + std::strerror(errno));
  return pattern;
}

}  // namespace

ReportFolder::ReportFolder(std::filesystem::path destination)
    : destination_(destination.lexically_normal()), temporary_() {
  // "out/" has an empty filename; dropping the slash gives "out.partial-..." beside the folder,
  // not ".partial-..." inside it.
  if (destination_.filename().empty()) destination_ = destination_.parent_path();
  temporary_ = FolderBeside(destination_, ".partial");
}

ReportFolder::~ReportFolder() {
  // After Commit the temporary name is no longer ours to delete.
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporary_, ignored);
}

void ReportFolder::Commit() {
  std::error_code error;
  std::filesystem::path old;
  if (std::filesystem::exists(destination_, error)) {
    old = FolderBeside(destination_, ".old");
    MoveFile(destination_, old);
  }
  MoveFile(temporary_, destination_);
  committed_ = true;
  if (!old.empty()) std::filesystem::remove_all(old, error);
}

}  // namespace ms
