#include "economy/WeaponData.h"

#include <cassert>
#include <exception>
#include <string>

#include "economy/UpdateGold.h"
#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/BackgroundWork.h"
#include "platform/store/AtomicFile.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<WeaponData>> WeaponData::instance;

namespace {

using scene_refs::SetText;
using scene_refs::Show;
}  // namespace

// --- The catalogue file --------------------------------------------------------------------------

void WeaponData::LoadFile() {
  PrefStore& prefs = engine().prefs();
  WeaponCatalogFile::FinishRecordedChange(engine());
  if (prefs.GetInt(prefkeys::FirstXML, 0) != 1) {
    // The keys are written once the copy is on disk, so a failed copy is tried again next time.
    WeaponAbstract defaults = WeaponCatalogFile::Default(engine());
    const std::string directory = WeaponStorage::RequirePersistentDataPath(engine());
    const std::filesystem::path file = std::filesystem::path(directory) / WeaponCatalogFile::kFileName;
    WeaponCatalogFile::WriteFirstCopy(engine(), file, defaults);
    prefs.SetString(prefkeys::Persistent, directory);
    prefs.SetInt(prefkeys::FirstXML, 1);
    weapons = std::move(defaults);
    return;
  }
  if (std::optional<WeaponAbstract> stored = WeaponCatalogFile::Read(engine(), WeaponCatalogFile::Path(engine()))) {
    weapons = std::move(*stored);
    return;
  }
  prefs.SetInt(prefkeys::FirstXML, 0);
  weapons = WeaponCatalogFile::Default(engine());
}

void WeaponData::SaveFile() { WeaponCatalogFile::Save(engine(), weapons); }

void WeaponData::LoadForScreen() {
  // A write in flight is the newer state: it lands (or is undone) before the file is read.
  FinishPendingSave();
  try {
    LoadFile();
    lastLoadError_.clear();
  } catch (const std::exception& e) {
    // The screen loads at each of its starts; the same fault is said once.
    if (e.what() != lastLoadError_)
      engine().log().Error(std::string("The weapon store could not load its catalogue: ") + e.what() +
                           "; it keeps showing the weapons it had");
    lastLoadError_ = e.what();
    // Nothing shown yet: the store opens on the default catalogue.
    if (weapons == WeaponAbstract{}) weapons = WeaponCatalogFile::Default(engine());
  }
  CheckRowCounts();
}

void WeaponData::SaveInBackground(WeaponAbstract lastGood, std::string change, int refund) {
  assert(!pendingSave_ && "Finish the pending save (FinishPendingSave) before changing the catalogue again");
  const auto failed = [](std::string message) {
    return std::async(std::launch::deferred, [message = std::move(message)] { return WriteOutcome{message, {}}; });
  };
  std::future<WriteOutcome> outcome;
  try {
    const std::filesystem::path file = WeaponCatalogFile::Path(engine());
    std::string bytes = WeaponCatalogXml::Write(weapons);
    // The change and this frame's gold reach the store before the file is touched.
    if (!WeaponCatalogFile::RecordChange(engine(), bytes)) {
      outcome = failed("the store could not be written");
    } else {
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
  pendingSave_ =
      PendingSave{std::move(outcome), std::move(lastGood), std::move(change), refund, engine().time().frameCount()};
}

void WeaponData::WaitForPendingWrite() const {
  if (pendingSave_) pendingSave_->outcome.wait();
}

bool WeaponData::FinishPendingSave() {
  if (!pendingSave_) return true;
  PendingSave save = std::move(*pendingSave_);
  pendingSave_.reset();
  const WriteOutcome outcome = save.outcome.get();
  PrefStore& prefs = engine().prefs();
  WeaponCatalogFile::ClearChange(engine());
  if (!outcome.copyProblem.empty()) engine().log().Warning(outcome.copyProblem);
  if (outcome.error.empty()) {
    LoadForScreen();
    UpdateWeaponStore();
    return true;
  }
  weapons = std::move(save.lastGood);
  engine().log().Error("The weapon store could not save " + save.change + ", so it is undone: " + outcome.error);
  if (save.refund > 0) {
    Progress(prefs).AddGold(save.refund);
    engine().log().Info("The " + std::to_string(save.refund) + " gold of the purchase were given back");
    if (UpdateGold* labels = updater.get()) labels->UpdatingGold();
  }
  UpdateWeaponStore();
  if (weaponType == kRifleType || weaponType == kShotgunType) ShowDetailPanel(weaponType, weaponNumber);
  return false;
}

void WeaponData::CheckRowCounts() { screen_.CheckRowCounts(); }

// --- Lifecycle -----------------------------------------------------------------------------------

void WeaponData::Awake() {
  instance = this;
  // The gold label follows the gold, not the frames.
  goldWatch_ = Progress(engine().prefs()).WatchGold(
      [this] { SetText(goldCount, std::to_string(Progress(engine().prefs()).Gold())); });
}

void WeaponData::Start() { StartStore(); }

void WeaponData::Update() {
  if (pendingSave_ && engine().time().frameCount() >= pendingSave_->startFrame + kSaveFrames) FinishPendingSave();
}

// The gameplay scene reads the file: a change still being written lands first.
void WeaponData::OnDestroy() { FinishPendingSave(); }

void WeaponData::StartStore() {
  LoadForScreen();
  UpdateWeaponStore();
  OnRifle1();
}

// --- Lists and detail panel ----------------------------------------------------------------------

void WeaponData::UpdateWeaponStore() {
  SetText(goldCount, std::to_string(Progress(engine().prefs()).Gold()));
  InitBottom();
}

void WeaponData::InitBottom() { screen_.InitBottom(); }

void WeaponData::OnRifle1() { ShowDetail(kRifleType, 1); }
void WeaponData::OnRifle2() { ShowDetail(kRifleType, 2); }
void WeaponData::OnRifle3() { ShowDetail(kRifleType, 3); }
void WeaponData::OnRifle4() { ShowDetail(kRifleType, 4); }
void WeaponData::OnRifle5() { ShowDetail(kRifleType, 5); }
void WeaponData::OnRifle6() { ShowDetail(kRifleType, 6); }
void WeaponData::OnRifle7() { ShowDetail(kRifleType, 7); }
void WeaponData::OnShotGun1() { ShowDetail(kShotgunType, 1); }
void WeaponData::OnShotGun2() { ShowDetail(kShotgunType, 2); }
void WeaponData::OnShotGun3() { ShowDetail(kShotgunType, 3); }
void WeaponData::OnShotGun4() { ShowDetail(kShotgunType, 4); }
void WeaponData::OnShotGun5() { ShowDetail(kShotgunType, 5); }
void WeaponData::OnShotGun6() { ShowDetail(kShotgunType, 6); }

void WeaponData::ShowDetail(int type, int number) { screen_.ShowDetail(type, number); }

void WeaponData::ShowDetailPanel(int type, int number) { screen_.ShowDetailPanel(type, number); }

void WeaponData::RifleNumber(int n) { screen_.RifleNumber(n); }

void WeaponData::ShotGunNumber(int n) { screen_.ShotGunNumber(n); }

void WeaponData::TurnWeaponType(int type) { screen_.TurnWeaponType(type); }

void WeaponData::OnPrimaryWeapons() { screen_.OnPrimaryWeapons(); }

void WeaponData::OnSecondaryWeapons() { screen_.OnSecondaryWeapons(); }

// --- Helpers -------------------------------------------------------------------------------------

bool WeaponData::Accepts(std::string_view handler, std::string_view what, int value, int last) {
  if (value >= 1 && value <= last) return true;
  engine().log().Warning("WeaponData." + std::string(handler) + ": there is no " + std::string(what) + " " +
                         std::to_string(value) + " (1 to " + std::to_string(last) + "); nothing changed");
  return false;
}

void WeaponData::PlayClick() {
  scene_refs::PlayClickOn(cam, clickSound);
}

Weapons* WeaponData::ShownWeapon() {
  std::vector<Weapons>* list = weaponType == kRifleType     ? &weapons.weapons.rifleWeapons
                               : weaponType == kShotgunType ? &weapons.weapons.shotWeapons
                                                            : nullptr;
  if (!list || weaponNumber < 1 || weaponNumber > static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<std::size_t>(weaponNumber - 1)];
}

const HandlerTable& WeaponData::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(WeaponData, StartStore),
      MS_HANDLER(WeaponData, UpdateWeaponStore),
      MS_HANDLER(WeaponData, InitBottom),
      MS_HANDLER(WeaponData, OnRifle1),
      MS_HANDLER(WeaponData, OnRifle2),
      MS_HANDLER(WeaponData, OnRifle3),
      MS_HANDLER(WeaponData, OnRifle4),
      MS_HANDLER(WeaponData, OnRifle5),
      MS_HANDLER(WeaponData, OnRifle6),
      MS_HANDLER(WeaponData, OnRifle7),
      MS_HANDLER(WeaponData, OnShotGun1),
      MS_HANDLER(WeaponData, OnShotGun2),
      MS_HANDLER(WeaponData, OnShotGun3),
      MS_HANDLER(WeaponData, OnShotGun4),
      MS_HANDLER(WeaponData, OnShotGun5),
      MS_HANDLER(WeaponData, OnShotGun6),
      MS_HANDLER(WeaponData, RifleNumber),
      MS_HANDLER(WeaponData, ShotGunNumber),
      MS_HANDLER(WeaponData, TurnWeaponType),
      MS_HANDLER(WeaponData, ActiveWeaponType),
      MS_HANDLER(WeaponData, ActiveWeaponNumber),
      MS_HANDLER(WeaponData, OnPrimaryWeapons),
      MS_HANDLER(WeaponData, OnSecondaryWeapons),
      MS_HANDLER(WeaponData, OnEquip),
      MS_HANDLER(WeaponData, OnResetEquip),
      MS_HANDLER(WeaponData, OnBuyWeapon),
      MS_HANDLER(WeaponData, OnYesPermission),
      MS_HANDLER(WeaponData, OnNoPermission),
      MS_HANDLER(WeaponData, WeaponStateUpdation),
      MS_HANDLER(WeaponData, UnlockAllGuns),
      MS_HANDLER(WeaponData, UnlockAllWeapons),
      MS_HANDLER(WeaponData, OnCrossInAPP),
      MS_HANDLER(WeaponData, OnBack),
  };
  return table;
}

const FieldTable& WeaponData::fields() const {
  static const FieldTable table = {
      MS_FIELD(WeaponData, weaponType),
      MS_FIELD(WeaponData, weaponNumber),
      MS_FIELD(WeaponData, weaponPrice),
  };
  return table;
}

}  // namespace ms
