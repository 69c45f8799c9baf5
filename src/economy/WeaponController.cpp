/*
 * Runs the armory's buttons on top of the preference store. The per-weapon handlers pass a fixed
 * code from 1 to 10 to the shared Buy, Equip or Upgrade, and the two package handlers go through
 * BuyPackage. Balances, owned weapons and the two equip slots are read from the store at each use,
 * not cached. RefreshButtons redraws from the store each frame, so what Buy and Equip show is
 * immediate feedback that the next Update settles. Start has to run first, because it finds the
 * camera that plays the sounds and sets the watches behind the currency labels.
 */
#include "economy/WeaponController.h"

#include <string>

#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneRefs.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
using scene_refs::Show;

// Tests the lower bound only, so the caller must keep codes within 1 to 10; 11 would pass as a
// sniper and 0 as a rifle.
bool IsSniper(int code) { return code >= WeaponController::kFirstSniperCode; }
// The weapon's number within its kind, 1 to 5.
int NumberOf(int code) { return IsSniper(code) ? code - WeaponController::kFirstSniperCode + 1 : code; }

// Indexes are signed so that one computed below zero can be caught: weapon 1 gives n - 2 = -1 in
// the buy arrays. An index outside the array is ignored, which also covers an array wired with
// fewer objects.
void ShowAt(const std::vector<Ref<GameObject>>& objects, int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(objects.size())) Show(objects[static_cast<std::size_t>(index)], shown);
}

// Gives a pointer into the static table, so it stays valid. Codes 1 and 6 have no row and yield
// nullptr, which Owned reads as "comes for free" and which Buy and Grant must not be given.
const WeaponController::ForSale* Find(int code) {
  for (const WeaponController::ForSale& weapon : WeaponController::Table())
    if (weapon.code == code) return &weapon;
  return nullptr;
}
}  // namespace

// Rows are matched by code, so their order is free. Within each kind, weapons 2 and 4 cost cash
// and weapons 3 and 5 cost gold.
const std::vector<WeaponController::ForSale>& WeaponController::Table() {
  static const std::vector<ForSale> table = {
      {2, "rifle2", prefkeys::Cash, "R2", 0},   {3, "rifle3", prefkeys::Gold, "R3", 0},
      {4, "rifle4", prefkeys::Cash, "R4", 0},   {5, "rifle5", prefkeys::Gold, "R5", 0},
      {7, "sniper2", prefkeys::Cash, "S2", 1},  {8, "sniper3", prefkeys::Gold, "S3", 1},
      {9, "sniper4", prefkeys::Cash, "S4", 1},  {10, "sniper5", prefkeys::Gold, "S5", 1},
  };
  return table;
}

// --- Display refresh -----------------------------------------------------------------------------

void WeaponController::Start() {
  cam = engine().FindWithTag("MainCamera");
  // Fills the labels once from the current balances; after this the two watches below keep them
  // right.
  ShowCurrencies();
  RefreshButtons();
  // The labels change with the currencies, not with the frames.
  cashWatch_ = engine().prefs().WatchKey(std::string(prefkeys::Cash), [this] { ShowCurrencies(); });
  goldWatch_ = Progress(engine().prefs()).WatchGold([this] { ShowCurrencies(); });
}

// Redrawing each frame also catches changes made without touching the buttons, such as the weapons
// granted by BuyPackage.
void WeaponController::Update() { RefreshButtons(); }

void WeaponController::ShowCurrencies() {
  const PrefStore& prefs = engine().prefs();
  if (Text* t = cash.get()) t->text = std::to_string(prefs.GetInt(prefkeys::Cash, 0));
  if (Text* t = gold.get()) t->text = std::to_string(Progress(engine().prefs()).Gold());
}

// Weapons not owned are skipped, so their buttons stay as they are. The buy and upgrade arrays
// start at weapon 2 and the equip arrays at weapon 1, hence the two offsets: code 8 is sniper 3,
// which uses index 1 for buy and upgrade and index 2 for the equip pair.
void WeaponController::RefreshButtons() {
  for (int code = 1; code <= 2 * kWeaponsPerKind; ++code) {
    if (!Owned(code)) continue;
    const bool sniper = IsSniper(code);
    const int n = NumberOf(code);
    if (n > 1) {
      ShowAt(sniper ? sniperBuy : rifleBuy, n - 2, false);
      ShowAt(sniper ? sniperUpgrade : rifleUpgrade, n - 2, true);
    }
    const bool equipped = Equipped(code);
    ShowAt(sniper ? sniperEquip : rifleEquip, n - 1, !equipped);
    ShowAt(sniper ? sniperEquiped : rifleEquiped, n - 1, equipped);
  }
}

// Checks both slots because Equip may put either kind in either one. An empty slot reads as 0,
// which matches no weapon code.
bool WeaponController::Equipped(int code) const {
  const PrefStore& prefs = engine().prefs();
  return prefs.GetInt(prefkeys::PrimaryWeapon, 0) == code || prefs.GetInt(prefkeys::SecondaryWeapon, 0) == code;
}

// A code without a table row counts as owned, which is how rifle 1 and sniper 1 are handled. For
// the others, a stored value other than 1 means not owned.
bool WeaponController::Owned(int code) const {
  const ForSale* weapon = Find(code);
  return !weapon || engine().prefs().GetInt(weapon->ownedKey, 0) == 1;
}

// --- Purchases -----------------------------------------------------------------------------------

void WeaponController::Buy(int code) {
  Play(clickSound);
  // Dereferenced unchecked: the code must have a table row, as 2 to 5 and 7 to 10 do.
  const ForSale& weapon = *Find(code);
  PrefStore& prefs = engine().prefs();
  const int balance = prefs.GetInt(weapon.currency, 0);
  // Prices are indexed by weapon code, not by table row, so sniper 5 reads element 10 and the list
  // must reach that far.
  const int price = EconomyTable::Of(engine()).armoryPrices[static_cast<std::size_t>(code)];
  // A balance equal to the price is enough and leaves 0. When it falls short, the panel of the
  // missing currency opens and nothing is charged.
  if (balance < price) {
    Show(weapon.currency == prefkeys::Cash ? cashPanel : goldPanel, true);
    return;
  }
  prefs.SetInt(weapon.currency, balance - price);
  Play(bonusSound);
  const bool sniper = IsSniper(code);
  const int n = NumberOf(code);
  ShowAt(sniper ? sniperBuy : rifleBuy, n - 2, false);
  ShowAt(sniper ? sniperUpgrade : rifleUpgrade, n - 2, true);
  Grant(weapon);
  ShowAt(sniper ? sniperEquip : rifleEquip, n - 1, true);
}

// Records ownership without charging; the callers take the price first. For code 7 it sets
// "sniper2", "S2D", "S2B", "S2Bu" and "S2R" to 1, while for a rifle the "B" key gets 0. Granting a
// weapon again writes the same values.
void WeaponController::Grant(const ForSale& weapon) {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(weapon.ownedKey, 1);
  const std::string stem(weapon.keyStem);
  prefs.SetInt(stem + "D", 1);
  prefs.SetInt(stem + "B", weapon.bValue);
  prefs.SetInt(stem + "Bu", 1);
  prefs.SetInt(stem + "R", 1);
}

// Charges gold once for both weapons and adds the package's supplies to the grenade and health
// counts alike: with 3 supplies, counts of 2 and 0 become 5 and 3. Owned weapons do not lower the
// price. The flag picks which of the two labels the reward panel shows.
void WeaponController::BuyPackage(const EconomyTable::ArmoryPackage& package, int rifleCode, int sniperCode,
                                  bool fresherLabel) {
  Play(clickSound);
  const int price = package.price;
  const int counters = package.supplies;
  PrefStore& prefs = engine().prefs();
  Progress progress(prefs);
  const int balance = progress.Gold();
  if (balance < price) {
    Show(goldPanel, true);
    return;
  }
  progress.SetGold(balance - price);
  prefs.SetInt(prefkeys::Gernade, prefs.GetInt(prefkeys::Gernade, 0) + counters);
  prefs.SetInt(prefkeys::Health, prefs.GetInt(prefkeys::Health, 0) + counters);
  Grant(*Find(rifleCode));
  Grant(*Find(sniperCode));
  Show(fresher, fresherLabel);
  Show(elite, !fresherLabel);
  Show(rewardedPanel, true);
}

void WeaponController::Rifle2Buy() { Buy(2); }
void WeaponController::Rifle3Buy() { Buy(3); }
void WeaponController::Rifle4Buy() { Buy(4); }
void WeaponController::Rifle5Buy() { Buy(5); }
void WeaponController::Sniper2Buy() { Buy(7); }
void WeaponController::Sniper3Buy() { Buy(8); }
void WeaponController::Sniper4Buy() { Buy(9); }
void WeaponController::Sniper5Buy() { Buy(10); }
void WeaponController::FresherPackage() { BuyPackage(EconomyTable::Of(engine()).fresherPackage, 2, 7, true); }
void WeaponController::LuxuryPackage() { BuyPackage(EconomyTable::Of(engine()).luxuryPackage, 5, 10, false); }

// --- Equipping -----------------------------------------------------------------------------------

void WeaponController::Equip(int code) {
  Play(clickSound);
  const bool sniper = IsSniper(code);
  PrefStore& prefs = engine().prefs();
  // Looks in the slot where this kind is expected, to find which slot to overwrite below. With
  // rifle 2 in primary and sniper 7 in secondary, Equip(8) reads 7 and writes secondary. With
  // those two swapped, Equip(8) reads 2 and writes primary, and Equip(3) reads 7 and writes
  // secondary. Either way the new weapon replaces the one of its own kind.
  primaryNum = prefs.GetInt(sniper ? prefkeys::SecondaryWeapon : prefkeys::PrimaryWeapon, 0);
  const int first = sniper ? kFirstSniperCode : 1;
  // Walks only the codes of this kind, 1 to 5 or 6 to 10, so the other kind's markers are
  // untouched. Weapons not owned are passed over, or they would gain an equip button.
  for (int other = first; other < first + kWeaponsPerKind; ++other) {
    if (other != code && !Owned(other)) continue;
    const int n = NumberOf(other);
    ShowAt(sniper ? sniperEquip : rifleEquip, n - 1, other != code);
    ShowAt(sniper ? sniperEquiped : rifleEquiped, n - 1, other == code);
  }
  // A slot holding a sniper sends the weapon to the other slot, whatever its kind.
  prefs.SetInt(primaryNum > kWeaponsPerKind ? prefkeys::SecondaryWeapon : prefkeys::PrimaryWeapon, code);
}

void WeaponController::OnEquipRifle1() { Equip(1); }
void WeaponController::OnEquipRifle2() { Equip(2); }
void WeaponController::OnEquipRifle3() { Equip(3); }
void WeaponController::OnEquipRifle4() { Equip(4); }
void WeaponController::OnEquipRifle5() { Equip(5); }
void WeaponController::OnEquipSniper1() { Equip(6); }
void WeaponController::OnEquipSniper2() { Equip(7); }
void WeaponController::OnEquipSniper3() { Equip(8); }
void WeaponController::OnEquipSniper4() { Equip(9); }
void WeaponController::OnEquipSniper5() { Equip(10); }

// --- Panels --------------------------------------------------------------------------------------

void WeaponController::Upgrade(int code) {
  Play(clickSound);
  // One key serves both kinds, so snipers store 6 to 10 here. It is written before the panel
  // opens, so that the panel finds the new code.
  engine().prefs().SetInt(prefkeys::Rifle, code);
  Show(RupgradePanel, true);
  Show(weaponBuyPanel, false);
}

void WeaponController::Rifle1Upgrade() { Upgrade(1); }
void WeaponController::Rifle2Upgrade() { Upgrade(2); }
void WeaponController::Rifle3Upgrade() { Upgrade(3); }
void WeaponController::Rifle4Upgrade() { Upgrade(4); }
void WeaponController::Rifle5Upgrade() { Upgrade(5); }
void WeaponController::Sniper1Upgrade() { Upgrade(6); }
void WeaponController::Sniper2Upgrade() { Upgrade(7); }
void WeaponController::Sniper3Upgrade() { Upgrade(8); }
void WeaponController::Sniper4Upgrade() { Upgrade(9); }
void WeaponController::Sniper5Upgrade() { Upgrade(10); }

void WeaponController::OnBackUpgrade() {
  Play(clickSound);
  Show(weaponBuyPanel, true);
  Show(weaponUpgrade, false);
}

void WeaponController::BigCollection() {
  Play(bonusSound);
  Show(particles, true);
  StartSequence(BigBuy());
}

// Runs on after BigCollection has returned: the reward panel and the particles stay up through the
// wait and are hidden together.
Sequence WeaponController::BigBuy() {
  co_await WaitForGameSeconds(kBigBuySeconds);
  Show(rewardedPanel, false);
  Show(particles, false);
}

void WeaponController::OnCashBuy() {
  Play(clickSound);
  Show(cashPanel, true);
}

void WeaponController::OnGoldBuy() {
  Play(clickSound);
  Show(goldPanel, true);
}

void WeaponController::OnEnergy() {
  Play(clickSound);
  Show(energyPanel, true);
}

// Each tab is a pair of objects. The three callers pass exactly one true, so opening a tab closes
// the other two.
void WeaponController::ShowTab(bool rifleTab, bool sniperTab, bool packageTab) {
  Play(clickSound);
  Show(rifles, rifleTab);
  Show(rifles2, rifleTab);
  Show(snipers, sniperTab);
  Show(sniper2, sniperTab);
  Show(packages, packageTab);
  Show(packages2, packageTab);
}

void WeaponController::OnRifle() { ShowTab(true, false, false); }
void WeaponController::OnSniper() { ShowTab(false, true, false); }
void WeaponController::OnPackages() { ShowTab(false, false, true); }

void WeaponController::OnArmory() {
  Play(clickSound);
  Show(weaponBuyPanel, true);
  Show(main1, false);
  Show(main2, false);
  Show(mainS, false);
}

// The stored flag decides where back leads: 1 means the mission selection, anything else the main
// menu panels. It is cleared on use, so the next visit returns to the main menu unless it is set
// again.
void WeaponController::OnBackBuy() {
  Play(clickSound);
  PrefStore& prefs = engine().prefs();
  if (prefs.GetInt(prefkeys::WeaponStore, 0) == 1) {
    prefs.SetInt(prefkeys::WeaponStore, 0);
    Show(missionSelection, true);
    Show(weaponBuyPanel, false);
    return;
  }
  Show(weaponBuyPanel, false);
  Show(main1, true);
  Show(main2, true);
  Show(mainS, true);
}

// Silent when the camera or its audio source is absent, so a button still does its work without
// sound.
void WeaponController::Play(const std::shared_ptr<AudioClip>& clip) {
  if (GameObject* camera = cam.get())
    if (AudioSource* source = camera->GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

const HandlerTable& WeaponController::handlers() const {
  using W = WeaponController;
  // Built on the first call and shared by all instances, so it may hold nothing that belongs to
  // one object.
  static const HandlerTable table = {
      MS_HANDLER(W, OnArmory),
      MS_HANDLER(W, Rifle2Buy),           MS_HANDLER(W, Rifle3Buy),
      MS_HANDLER(W, Rifle4Buy),           MS_HANDLER(W, Rifle5Buy),
      MS_HANDLER(W, Sniper2Buy),         MS_HANDLER(W, Sniper3Buy),
      MS_HANDLER(W, Sniper4Buy),         MS_HANDLER(W, Sniper5Buy),
      MS_HANDLER(W, OnEquipRifle1),   MS_HANDLER(W, OnEquipRifle2),
      MS_HANDLER(W, OnEquipRifle3),   MS_HANDLER(W, OnEquipRifle4),
      MS_HANDLER(W, OnEquipRifle5),   MS_HANDLER(W, OnEquipSniper1),
      MS_HANDLER(W, OnEquipSniper2), MS_HANDLER(W, OnEquipSniper3),
      MS_HANDLER(W, OnEquipSniper4), MS_HANDLER(W, OnEquipSniper5),
      MS_HANDLER(W, Rifle1Upgrade),   MS_HANDLER(W, Rifle2Upgrade),
      MS_HANDLER(W, Rifle3Upgrade),   MS_HANDLER(W, Rifle4Upgrade),
      MS_HANDLER(W, Rifle5Upgrade),   MS_HANDLER(W, Sniper1Upgrade),
      MS_HANDLER(W, Sniper2Upgrade), MS_HANDLER(W, Sniper3Upgrade),
      MS_HANDLER(W, Sniper4Upgrade), MS_HANDLER(W, Sniper5Upgrade),
      MS_HANDLER(W, OnBackUpgrade),   MS_HANDLER(W, FresherPackage),
      MS_HANDLER(W, LuxuryPackage),   MS_HANDLER(W, BigCollection),
      MS_HANDLER(W, OnCashBuy),           MS_HANDLER(W, OnGoldBuy),
      MS_HANDLER(W, OnEnergy),             MS_HANDLER(W, OnRifle),
      MS_HANDLER(W, OnSniper),             MS_HANDLER(W, OnPackages),
      MS_HANDLER(W, OnBackBuy),           MS_HANDLER(W, BigBuy),
  };
  return table;
}

const FieldTable& WeaponController::fields() const {
  static const FieldTable table = {MS_FIELD(WeaponController, primaryNum)};
  return table;
}

}  // namespace ms
