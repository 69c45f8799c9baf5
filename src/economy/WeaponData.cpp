/*
 * Connects the weapon store's scene object to three helpers that work on it: saves_ for the
 * catalogue file, screen_ for the lists and detail panel, and purchases_ for equipping, buying and
 * unlocking. Most handlers only forward to one of them, while the shared state, such as the
 * catalogue and the current selection, stays in this component. StartStore loads the catalogue
 * before anything is drawn from it. Update then lets background writes complete, and OnDestroy
 * settles the last one.
 */
#include "economy/WeaponData.h"

#include <string>

#include "economy/MenuHooks.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

// Kept per engine, so engines running side by side each have their own store; Awake fills it in.
PerEngine<Ref<WeaponData>> WeaponData::instance;

namespace {

using scene_refs::SetText;
using scene_refs::Show;
}  // namespace

// --- Lifecycle -----------------------------------------------------------------------------------

void WeaponData::Awake() {
  // Published here and not in Start, so the component can be reached before its catalogue is
  // loaded.
  instance = this;
  // The gold label follows the gold, not the frames.
  goldWatch_ = Progress(engine().prefs()).WatchGold(
      [this] { SetText(goldCount, std::to_string(Progress(engine().prefs()).Gold())); });
}

void WeaponData::Start() { StartStore(); }

// Needed each frame for a background write's outcome to be taken after kSaveFrames frames. Without
// it, the outcome would wait for the next change or the scene's end.
void WeaponData::Update() { saves_.Update(); }

// The gameplay scene reads the file: a change still being written lands first.
void WeaponData::OnDestroy() { saves_.FinishPendingSave(); }

// The order matters: the lists and the detail panel draw from the catalogue, so loading comes
// first. Ending on rifle 1 replaces whatever weapon was selected before.
void WeaponData::StartStore() {
  saves_.LoadForScreen();
  UpdateWeaponStore();
  OnRifle1();
}

// --- Lists and detail panel ----------------------------------------------------------------------

void WeaponData::UpdateWeaponStore() {
  // Sets the label directly, since the watch from Awake is there for later changes of the gold.
  SetText(goldCount, std::to_string(Progress(engine().prefs()).Gold()));
  InitBottom();
}

void WeaponData::InitBottom() { screen_.InitBottom(); }

// One handler per list row, with numbers counted from 1 as in weaponNumber. They run to kRifleRows
// here and to kShotgunRows for the shotguns, so a longer list needs new handlers as well as a new
// constant.
void WeaponData::OnRifle1() { screen_.ShowDetail(kRifleType, 1); }
void WeaponData::OnRifle2() { screen_.ShowDetail(kRifleType, 2); }
void WeaponData::OnRifle3() { screen_.ShowDetail(kRifleType, 3); }
void WeaponData::OnRifle4() { screen_.ShowDetail(kRifleType, 4); }
void WeaponData::OnRifle5() { screen_.ShowDetail(kRifleType, 5); }
void WeaponData::OnRifle6() { screen_.ShowDetail(kRifleType, 6); }
void WeaponData::OnRifle7() { screen_.ShowDetail(kRifleType, 7); }
void WeaponData::OnShotGun1() { screen_.ShowDetail(kShotgunType, 1); }
void WeaponData::OnShotGun2() { screen_.ShowDetail(kShotgunType, 2); }
void WeaponData::OnShotGun3() { screen_.ShowDetail(kShotgunType, 3); }
void WeaponData::OnShotGun4() { screen_.ShowDetail(kShotgunType, 4); }
void WeaponData::OnShotGun5() { screen_.ShowDetail(kShotgunType, 5); }
void WeaponData::OnShotGun6() { screen_.ShowDetail(kShotgunType, 6); }

// Takes its number from the caller, so unlike the fixed row handlers above it can be handed one
// that has no row.
void WeaponData::RifleNumber(int n) { screen_.RifleNumber(n); }

void WeaponData::ShotGunNumber(int n) { screen_.ShotGunNumber(n); }

void WeaponData::TurnWeaponType(int type) { screen_.TurnWeaponType(type); }

void WeaponData::OnPrimaryWeapons() { screen_.OnPrimaryWeapons(); }

void WeaponData::OnSecondaryWeapons() { screen_.OnSecondaryWeapons(); }

// --- Equipping, buying, unlocking ----------------------------------------------------------------

void WeaponData::OnEquip() { purchases_.Equip(); }
void WeaponData::OnResetEquip() { purchases_.UnequipOthers(); }
// Buying takes two presses: this one asks, then OnYesPermission or OnNoPermission answers.
// weaponPrice carries the price from the first to the second.
void WeaponData::OnBuyWeapon() { purchases_.AskToBuy(); }
void WeaponData::OnYesPermission() { purchases_.Buy(); }
void WeaponData::OnNoPermission() { purchases_.Decline(); }

// Puts the detail panel in the state of a weapon that is owned but not equipped. It does not look
// at the weapon, so it is for use only once the shown one has been bought or unlocked.
void WeaponData::WeaponStateUpdation() {
  Show(equip, true);
  Show(equiped, false);
  Show(buy, false);
}

void WeaponData::UnlockAllGuns() { purchases_.UnlockRows(); }
void WeaponData::UnlockAllWeapons() { purchases_.UnlockCatalog(); }

// Only closes the offer; the catalogue and the gold stay as they are.
void WeaponData::OnCrossInAPP() { Show(unlockWeapon, false); }

// Hides the store's panel first, then leaves the choice of the next screen to the menu's hook,
// which receives this component.
void WeaponData::OnBack() {
  PlayClick();
  Show(weaponBuy, false);
  MenuHooks::Run(MenuHooks::Of(engine()).leaveWeaponStore, *this);
}

// --- Helpers -------------------------------------------------------------------------------------

bool WeaponData::Accepts(std::string_view handler, std::string_view what, int value, int last) {
  // Both ends count: with a last of 7, the values 1 and 7 pass while 0 and 8 are logged and
  // refused. It changes nothing itself, so the caller must stop on false.
  if (value >= 1 && value <= last) return true;
  engine().log().Warning("WeaponData." + std::string(handler) + ": there is no " + std::string(what) + " " +
                         std::to_string(value) + " (1 to " + std::to_string(last) + "); nothing changed");
  return false;
}

void WeaponData::PlayClick() {
  scene_refs::PlayClickOn(cam, clickSound);
}

const HandlerTable& WeaponData::handlers() const {
  // Lists what can be called by name, including the handlers that take a number and the two that
  // return the selection. LoadFile and SaveFile are not among them.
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
  // Exposes the selection and the remembered price, but not the catalogue itself.
  static const FieldTable table = {
      MS_FIELD(WeaponData, weaponType),
      MS_FIELD(WeaponData, weaponNumber),
      MS_FIELD(WeaponData, weaponPrice),
  };
  return table;
}

}  // namespace ms
