/*
 * Loads the weapon store's catalogue and saves its changes without making the frame wait for the
 * file. SaveInBackground records the change on the calling thread and starts the write; Update, or
 * an earlier call of FinishPendingSave, takes the outcome and either reloads the screen or undoes
 * the change. One write at most is in flight, held in pending_, so it must be finished before the
 * next change is saved.
 */
#include "economy/WeaponCatalogSaves.h"

#include <cassert>
#include <exception>
#include <filesystem>

#include "economy/UpdateGold.h"
#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"

namespace ms {

void WeaponCatalogSaves::LoadFile() {
  Engine& engine = c_.engine();
  PrefStore& prefs = engine.prefs();
  WeaponCatalogFile::FinishRecordedChange(engine);
  if (prefs.GetInt(prefkeys::FirstXML, 0) != 1) {
    // The keys are written once the copy is on disk, so a failed copy is tried again next time.
    WeaponAbstract defaults = WeaponCatalogFile::Default(engine);
    const std::string directory = WeaponStorage::RequirePersistentDataPath(engine);
    const std::filesystem::path file = std::filesystem::path(directory) / WeaponCatalogFile::kFileName;
    WeaponCatalogFile::WriteFirstCopy(engine, file, defaults);
    prefs.SetString(prefkeys::Persistent, directory);
    prefs.SetInt(prefkeys::FirstXML, 1);
    c_.weapons = std::move(defaults);
    return;
  }
  if (std::optional<WeaponAbstract> stored = WeaponCatalogFile::Read(engine, WeaponCatalogFile::Path(engine))) {
    c_.weapons = std::move(*stored);
    return;
  }
  prefs.SetInt(prefkeys::FirstXML, 0);
  c_.weapons = WeaponCatalogFile::Default(engine);
}

void WeaponCatalogSaves::SaveFile() { WeaponCatalogFile::Save(c_.engine(), c_.weapons); }

void WeaponCatalogSaves::LoadForScreen() {
  // A write in flight is the newer state: it lands (or is undone) before the file is read.
  FinishPendingSave();
  try {
    LoadFile();
    lastLoadError_.clear();
  } catch (const std::exception& e) {
    // The screen loads at each of its starts; the same fault is said once.
    if (e.what() != lastLoadError_)
      c_.engine().log().Error(std::string("The weapon store could not load its catalogue: ") + e.what() +
                              "; it keeps showing the weapons it had");
    lastLoadError_ = e.what();
    // Nothing shown yet: the store opens on the default catalogue.
    if (c_.weapons == WeaponAbstract{}) c_.weapons = WeaponCatalogFile::Default(c_.engine());
  }
  c_.screen_.CheckRowCounts();
}

void WeaponCatalogSaves::SaveInBackground(WeaponAbstract lastGood, std::string change, int refund) {
  assert(!pending_ && "Finish the pending save (FinishPendingSave) before changing the catalogue again");
  Engine& engine = c_.engine();
  const auto failed = [](std::string message) {
    // A deferred future runs only once it is waited for. A failure known at once thus takes the
    // same path as one from the background, and the undo happens when the outcome is taken, not
    // inside SaveInBackground.
    return std::async(std::launch::deferred, [message = std::move(message)] { return WriteOutcome{message, {}}; });
  };
  std::future<WriteOutcome> outcome;
  try {
    const std::filesystem::path file = WeaponCatalogFile::Path(engine);
    std::string bytes = WeaponCatalogXml::Write(c_.weapons);
    // The change and this frame's gold reach the store before the file is touched.
    if (!WeaponCatalogFile::RecordChange(engine, bytes)) {
      outcome = failed("the store could not be written");
    } else {
      // The task owns its path and bytes and reads nothing from the store component. Exceptions
      // are turned into text, so get() returns an outcome for both results of the write.
      outcome = StartBackgroundWork([file, bytes = std::move(bytes)] {
        try {
          return WriteOutcome{{}, WeaponCatalogFile::WriteBytes(file, bytes)};
        } catch (const std::exception& e) {
          return WriteOutcome{e.what(), {}};
        }
      });
    }
  } catch (const std::exception& e) {
    outcome = failed(e.what());
  }
  pending_ =
      PendingSave{std::move(outcome), std::move(lastGood), std::move(change), refund, engine.time().frameCount()};
}

void WeaponCatalogSaves::WaitForPendingWrite() const {
  if (pending_) pending_->outcome.wait();
}

void WeaponCatalogSaves::Update() {
  // With kSaveFrames at 2, a change made on frame 100 is taken on frame 102, waiting there if the
  // write is still running.
  if (pending_ && c_.engine().time().frameCount() >= pending_->startFrame + kSaveFrames) FinishPendingSave();
}

bool WeaponCatalogSaves::FinishPendingSave() {
  if (!pending_) return true;
  // Moved out and reset before anything else runs, because LoadForScreen calls FinishPendingSave
  // again: that inner call must find nothing pending, or it would take the same future twice.
  PendingSave save = std::move(*pending_);
  pending_.reset();
  const WriteOutcome outcome = save.outcome.get();
  // Cleared before the reload, since LoadFile finishes any record it finds and would write this
  // change a second time. After a failed write, a record left behind would let a later load bring
  // back the change that Undo reverses.
  WeaponCatalogFile::ClearChange(c_.engine());
  if (!outcome.copyProblem.empty()) c_.engine().log().Warning(outcome.copyProblem);
  if (outcome.error.empty()) {
    LoadForScreen();
    c_.UpdateWeaponStore();
    return true;
  }
  Undo(std::move(save), outcome.error);
  return false;
}

void WeaponCatalogSaves::Undo(PendingSave save, const std::string& error) {
  Log& log = c_.engine().log();
  c_.weapons = std::move(save.lastGood);
  log.Error("The weapon store could not save " + save.change + ", so it is undone: " + error);
  // With a refund of 0, only the catalogue is put back and the gold is left alone.
  if (save.refund > 0) {
    Progress(c_.engine().prefs()).AddGold(save.refund);
    log.Info("The " + std::to_string(save.refund) + " gold of the purchase were given back");
    if (UpdateGold* labels = c_.updater.get()) labels->UpdatingGold();
  }
  c_.UpdateWeaponStore();
  if (c_.weaponType == WeaponData::kRifleType || c_.weaponType == WeaponData::kShotgunType)
    c_.screen_.ShowDetailPanel(c_.weaponType, c_.weaponNumber);
}

}  // namespace ms
