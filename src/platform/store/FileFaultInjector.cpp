/*
 * Keeps one process-wide, mutex-guarded record of armed faults and operation counts, and decides
 * for each file operation whether it must fail. The setters arm faults and Check consults them,
 * counting the operation first and returning an errno or 0. Check itself touches no file; its
 * caller has to act on the result.
 */
#include "platform/store/FileFaultInjector.h"

#include <array>
#include <cerrno>
#include <mutex>
#include <optional>

namespace ms {
namespace {

struct CountedFault {
  FileStep step;
  std::uint64_t at;  // the count of `step` that fails first
  int error;
  bool fromThenOn;
};

struct Faults {
  std::mutex mutex;
  // Indexed by the FileStep value, so its size must match the number of enumerators.
  std::array<std::uint64_t, 5> counts{};
  std::uint64_t injected = 0;
  std::uint64_t escapes = 0;
  std::optional<CountedFault> counted;
  std::optional<std::filesystem::path> fullFolder;
  std::optional<std::filesystem::path> confinement;
  FileFaultInjector::Observer observer;
};

Faults& State() {
  static Faults faults;
  return faults;
}

// Compares whole path components, so /data/game2 is not under /data/game, while the folder itself
// is. `folder` must already be absolute and normalised, as SetDiskFull and ConfineTo store it.
// Symbolic links are not resolved.
bool IsUnder(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
  auto part = absolute.begin();
  for (const auto& component : folder) {
    // A folder given with a trailing slash ends in an empty component, which would match nothing
    // in the file's path.
    if (component.empty()) continue;
    if (part == absolute.end() || *part != component) return false;
    ++part;
  }
  return true;
}

}  // namespace

void FileFaultInjector::FailNth(FileStep step, std::uint64_t nth, int error, bool fromThenOn) {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  // Stored as an absolute count: with 4 writes made so far, nth = 2 gives at = 6, and the sixth
  // write fails.
  faults.counted = CountedFault{step, faults.counts[static_cast<int>(step)] + (nth == 0 ? 1 : nth), error, fromThenOn};
}

void FileFaultInjector::SetDiskFull(const std::filesystem::path& folder, bool full) {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  if (full)
    faults.fullFolder = std::filesystem::absolute(folder).lexically_normal();
  else
    faults.fullFolder.reset();
}

void FileFaultInjector::ConfineTo(const std::filesystem::path& folder) {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  faults.confinement = std::filesystem::absolute(folder).lexically_normal();
}

void FileFaultInjector::Observe(Observer observer) {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  faults.observer = std::move(observer);
}

// The counts and the counted fault are reset together, as the fault's position refers to those
// counts. The observer stays.
void FileFaultInjector::Clear() {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  faults.counts = {};
  faults.injected = 0;
  faults.escapes = 0;
  faults.counted.reset();
  faults.fullFolder.reset();
  faults.confinement.reset();
}

std::uint64_t FileFaultInjector::Count(FileStep step) {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  return faults.counts[static_cast<int>(step)];
}

std::uint64_t FileFaultInjector::Injected() {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  return faults.injected;
}

std::uint64_t FileFaultInjector::Escapes() {
  Faults& faults = State();
  std::lock_guard lock(faults.mutex);
  return faults.escapes;
}

int FileFaultInjector::Check(FileStep step, const std::filesystem::path& file) {
  Faults& faults = State();
  Observer observer;
  {
    std::lock_guard lock(faults.mutex);
    // Copied so that it runs without the mutex; an observer may then call the injector itself
    // without deadlock.
    observer = faults.observer;
  }
  if (observer) observer(step, file);
  std::lock_guard lock(faults.mutex);
  const std::uint64_t count = ++faults.counts[static_cast<int>(step)];
  int error = 0;
  // The first matching fault wins: confinement, then the counted fault, then the full disk. The
  // count has already advanced, so a one-time fault whose turn falls on a confined operation is
  // used up.
  if (faults.confinement && !IsUnder(file, *faults.confinement)) {
    ++faults.escapes;
    error = EACCES;
  } else if (const auto& fault = faults.counted; fault && fault->step == step &&
                                                 (count == fault->at || (fault->fromThenOn && count > fault->at)))
    error = fault->error;
  else if (faults.fullFolder && step != FileStep::FolderSync && step != FileStep::Create &&
           IsUnder(file, *faults.fullFolder))
    error = ENOSPC;
  if (error) ++faults.injected;
  return error;
}

}  // namespace ms
