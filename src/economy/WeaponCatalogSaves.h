#pragma once
// WeaponData's copy of the catalogue on disk: the load at each start of the screen (the first
// run's copy of the default included), a save, and each change of the screen written in the
// background and taken in a fixed number of frames later: the file read back, or the change
// undone with the gold of its purchase given back.

#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "economy/WeaponRecords.h"

namespace ms {

class WeaponData;

class WeaponCatalogSaves {
 public:
  // How many frames after a change its write's outcome is taken (see SaveInBackground).
  static constexpr std::uint64_t kSaveFrames = 2;

  explicit WeaponCatalogSaves(WeaponData& store) : c_(store) {}

  // Fills the store's `weapons`. The first run copies the default catalogue to a folder chosen now
  // and remembers it; later runs read the file, or show the default when the file is gone (or was
  // damaged and set aside), so that the next load copies it again. Throws std::runtime_error when
  // the first run finds no writable folder or cannot write there.
  void LoadFile();
  // Writes `weapons` to the file whole. Throws std::runtime_error naming the file when it cannot.
  void SaveFile();
  // LoadFile for the screen: a write in flight lands first; a file that cannot be read is logged
  // once and the copy in memory stays (the default when nothing is shown yet).
  void LoadForScreen();

  // Starts writing `weapons`: the change is recorded in the store with the gold of its frame and
  // synced (see WeaponCatalogFile), then the file is written in the background (BackgroundWork.h),
  // so the frame never waits for the file's syncs. If the write fails, `lastGood` is put back,
  // `refund` gold is given back and `change` is named in the log.
  void SaveInBackground(WeaponAbstract lastGood, std::string change, int refund);
  // Takes the outcome of the write in flight, waiting for it if it has not landed; false when it
  // failed and the change was undone.
  bool FinishPendingSave();
  // Waits until the write in flight, if any, has landed or failed, leaving its outcome to be taken.
  void WaitForPendingWrite() const;
  // Each frame: the outcome is taken kSaveFrames frames after the change, always that frame so
  // that headless runs repeat exactly (or earlier, by the next change or the scene's end).
  void Update();

 private:
  struct WriteOutcome {
    std::string error;        // empty once the file holds the change
    std::string copyProblem;  // the last good copy could not be kept
  };
  struct PendingSave {
    std::future<WriteOutcome> outcome;
    WeaponAbstract lastGood;
    std::string change;
    int refund = 0;
    std::uint64_t startFrame = 0;
  };
  // Puts the last good catalogue back and gives the purchase's gold back.
  void Undo(PendingSave save, const std::string& error);

  WeaponData& c_;
  std::optional<PendingSave> pending_;
  std::string lastLoadError_;  // said once until a load succeeds
};

}  // namespace ms
