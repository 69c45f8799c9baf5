#pragma once
// Failures made on purpose in the platform's file layer, so tests and scenarios can show that a
// full or failing disk never costs the player a saved file. Every write, fsync, rename and folder
// sync of the layer (AtomicFile.h) and of the store's database asks here first.
//
// Three kinds of fault, all process-wide and safe to use from any thread:
// - a counted fault: the N-th operation of one step (counted from when it is armed) fails with
//   the given errno, once or from then on;
// - a full disk: every write, fsync and rename of a file under a folder fails with ENOSPC until
//   it is switched off;
// - a confinement: every operation on a file outside a folder (a test's own) fails with EACCES
//   before it reaches the disk, and is counted, so a test shows that nothing went elsewhere.
// With nothing armed the layer behaves as the plain file system.

#include <cstdint>
#include <filesystem>
#include <functional>

namespace ms {

// Create: a file created or opened for writing (a temporary file, an append).
enum class FileStep { Write, Sync, Rename, FolderSync, Create };

class FileFaultInjector {
 public:
  // Makes the `nth` (from 1; 0 means 1) `step` from now fail with `error` (ENOSPC or EIO), and
  // every later one too when `fromThenOn`. Replaces the counted fault armed before, if any.
  static void FailNth(FileStep step, std::uint64_t nth, int error, bool fromThenOn = false);
  // Switches the full disk on or off for files under `folder` (the data directory).
  static void SetDiskFull(const std::filesystem::path& folder, bool full);
  // Confines the layer to files under `folder` until Clear.
  static void ConfineTo(const std::filesystem::path& folder);
  // Calls `observer` before every operation of the layer and of the store's database, on the
  // thread that makes it (a crash test's stand-in kills itself at a chosen one). Lasts until
  // replaced; an empty function removes it.
  using Observer = std::function<void(FileStep step, const std::filesystem::path& file)>;
  static void Observe(Observer observer);
  // Disarms every fault and restarts the counts.
  static void Clear();

  // How many of `step` the layer has made since the last Clear, failed ones included.
  static std::uint64_t Count(FileStep step);
  // How many operations failed on purpose since the last Clear.
  static std::uint64_t Injected();
  // How many of those the confinement stopped.
  static std::uint64_t Escapes();

  // For the file layer: counts one `step` on `file` and returns the errno it must fail with, or 0.
  static int Check(FileStep step, const std::filesystem::path& file);
};

}  // namespace ms
