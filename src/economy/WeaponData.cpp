#include "economy/WeaponData.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "economy/UpdateGold.h"
#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponCatalogXml.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/store/AtomicFile.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<WeaponData>> WeaponData::instance;

namespace {

using scene_refs::Show;

template <class T>
T* At(const std::vector<Ref<T>>& refs, std::size_t i) {
  return i < refs.size() ? refs[i].get() : nullptr;
}

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

// A bar shows the statistic as a share of a full bar, never more than full.
void SetFill(const Ref<Image>& bar, float value, float full) {
  const float fraction = value / full;
  if (Image* image = bar.get()) image->fillAmount = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
}

// Shows element n (from 1) of each array and hides the rest.
void ShowOnly(const std::vector<Ref<GameObject>>& models, const std::vector<Ref<GameObject>>& highlights, int n) {
  for (std::size_t i = 0; i < models.size(); ++i) Show(models[i], static_cast<int>(i) + 1 == n);
  for (std::size_t i = 0; i < highlights.size(); ++i) Show(highlights[i], static_cast<int>(i) + 1 == n);
}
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
      outcome = std::async(std::launch::async, [file, bytes = std::move(bytes)] {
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

void WeaponData::CheckRowCounts() {
  const auto rifles = weapons.weapons.rifleWeapons.size();
  const auto shotguns = weapons.weapons.shotWeapons.size();
  if (warnedShortCatalog_ || (rifles >= kRifleRows && shotguns >= kShotgunRows)) return;
  warnedShortCatalog_ = true;
  const std::filesystem::path file =
      std::filesystem::path(engine().prefs().GetString(prefkeys::Persistent)) / WeaponCatalogFile::kFileName;
  engine().log().Warning(file.string() + " lists " + std::to_string(rifles) + " rifles and " +
                         std::to_string(shotguns) + " shotguns; the store has rows for " + std::to_string(kRifleRows) +
                         " and " + std::to_string(kShotgunRows) + " and shows the missing ones locked and empty");
}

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

void WeaponData::InitBottom() {
  const auto refresh = [](const std::vector<Weapons>& list, std::size_t rows, const std::vector<Ref<Text>>& names,
                          const std::vector<Ref<Text>>& powers, const std::vector<Ref<Text>>& prices,
                          const std::vector<Ref<GameObject>>& owned, const std::vector<Ref<GameObject>>& locked,
                          const std::vector<Ref<GameObject>>& marked) {
    for (std::size_t i = 0; i < rows; ++i) {
      const Weapons* weapon = i < list.size() ? &list[i] : nullptr;
      SetText(At(names, i), weapon ? weapon->Name.value_or("") : "");
      SetText(At(powers, i), weapon ? std::to_string(weapon->maxPower) : "");
      SetText(At(prices, i), weapon ? std::to_string(weapon->price) + " Gold" : "");
      const bool bought = weapon && weapon->buy;
      if (GameObject* o = At(owned, i)) o->SetActive(bought);
      if (GameObject* o = At(locked, i)) o->SetActive(!bought);
      if (GameObject* o = At(marked, i)) o->SetActive(weapon && weapon->equiped);
    }
  };
  refresh(weapons.weapons.rifleWeapons, kRifleRows, rifleNames, riflePower, riflePrice, rifleOwned, rifleLocked,
          rifleEquiped);
  refresh(weapons.weapons.shotWeapons, kShotgunRows, shotGunNames, shotGunPower, shotGunPrice, shotGunOwned,
          shotGunLocked, shotGunEquiped);
}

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

void WeaponData::ShowDetail(int type, int number) {
  PlayClick();
  ShowDetailPanel(type, number);
}

void WeaponData::ShowDetailPanel(int type, int number) {
  const bool rifle = type == kRifleType;
  const std::vector<Weapons>& list = rifle ? weapons.weapons.rifleWeapons : weapons.weapons.shotWeapons;
  const Weapons* weapon = number >= 1 && number <= static_cast<int>(list.size()) ? &list[number - 1] : nullptr;
  const Weapons shown = weapon ? *weapon : Weapons{};
  const auto floatText = [&](float value) { return weapon ? WeaponCatalogXml::FloatText(value) : std::string(); };
  SetText(gunName, shown.Name.value_or(""));
  SetText(gunType, shown.Type.value_or(""));
  SetText(gunMaxP, weapon ? std::to_string(shown.maxPower) : "");
  SetText(gunDamage, floatText(shown.damage));
  SetText(gunRange, floatText(shown.range));
  SetText(gunAccuracy, floatText(shown.accuracy));
  SetText(gunAmmo, floatText(shown.ammo_Capacity));
  SetText(gunPrice, weapon ? std::to_string(shown.price) : "");
  SetFill(gunDamageBar, shown.damage, rifle ? kRifleFullDamage : kShotgunFullDamage);
  SetFill(gunRangeBar, shown.range, kFullRange);
  SetFill(gunAccuracyBar, shown.accuracy, kFullAccuracy);
  SetFill(gunAmmoBar, shown.ammo_Capacity, kFullAmmo);
  // A missing row has nothing to buy or equip.
  Show(buy, weapon && !shown.buy);
  Show(equip, shown.buy && !shown.equiped);
  Show(equiped, shown.buy && shown.equiped);
  if (rifle) RifleNumber(number);
  else ShotGunNumber(number);
  weaponNumber = number;
  weaponType = type;
}

void WeaponData::RifleNumber(int n) {
  if (Accepts("RifleNumber", "rifle", n, kRifleRows)) ShowOnly(riflesModel, rifleHightLight, n);
}

void WeaponData::ShotGunNumber(int n) {
  if (Accepts("ShotGunNumber", "shotgun", n, kShotgunRows)) ShowOnly(ShotGunModels, shotGunHighLight, n);
}

void WeaponData::TurnWeaponType(int type) {
  if (!Accepts("TurnWeaponType", "weapon type", type, 4)) return;
  Show(primaryButton, type != 1);
  Show(primaryButtonP, type == 1);
  Show(secondaryButton, type != 2);
  Show(secondaryButtonP, type == 2);
  Show(weaponModelsP, type == 1);
  Show(weaponModelsSe, type == 2);
  Show(primaryBottom, type == 1);
  Show(secondaryBottom, type == 2);
}

void WeaponData::OnPrimaryWeapons() {
  PlayClick();
  TurnWeaponType(kRifleType);
  Show(weaponsMain, true);
  OnRifle1();
}

void WeaponData::OnSecondaryWeapons() {
  PlayClick();
  TurnWeaponType(kShotgunType);
  Show(weaponsMain, true);
  OnShotGun1();
}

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

}  // namespace ms
