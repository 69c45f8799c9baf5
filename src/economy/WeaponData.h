#pragma once
// The weapon store screen of the main menu: the lists of rifles and shotguns, the detail panel of
// the weapon picked, buying for gold after a confirmation, equipping one weapon per category, and
// the bulk unlocks the rewarded-ad store grants. It keeps its own copy of the catalogue, writes
// Weapons.xml after every change and reads it back, so the next mission arms the player from it.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/WeaponCatalogSaves.h"
#include "economy/WeaponPurchaseFlow.h"
#include "economy/WeaponRecords.h"
#include "economy/WeaponStorage.h"
#include "economy/WeaponStoreScreen.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Widgets.h"

namespace ms {

class UpdateGold;

class WeaponData : public Component {
 public:
  static PerEngine<Ref<WeaponData>> instance;

  // The rows of the two lists; a catalogue with fewer weapons shows the rest locked and empty.
  static constexpr int kRifleRows = 7;
  static constexpr int kShotgunRows = 6;
  static constexpr int kRifleType = 1;
  static constexpr int kShotgunType = 2;
  // The statistic that fills each detail bar.
  static constexpr float kRifleFullDamage = 3000;
  static constexpr float kShotgunFullDamage = 5000;
  static constexpr float kFullRange = 120;
  static constexpr float kFullAccuracy = 120;
  static constexpr float kFullAmmo = 100;

  WeaponAbstract weapons;
  int weaponType = 0;    // 1 rifle, 2 shotgun: the category in the detail panel
  int weaponNumber = 0;  // its number in the category, from 1
  int weaponPrice = 0;   // remembered between the buy button and the confirmation
  Ref<UpdateGold> updater;
  Ref<GameObject> cam;  // its audio source plays clickSound
  std::shared_ptr<AudioClip> clickSound;

  // --- Wired by the scene -------------------------------------------------------------------
  Ref<Text> goldCount;
  Ref<Text> gunName;
  Ref<Text> gunType;
  Ref<Text> gunMaxP;
  Ref<Text> gunDamage;
  Ref<Text> gunRange;
  Ref<Text> gunAccuracy;
  Ref<Text> gunAmmo;
  Ref<Text> gunPrice;
  Ref<Text> gunMobility;  // scene art: no statistic drives it
  Ref<Image> gunDamageBar;
  Ref<Image> gunRangeBar;
  Ref<Image> gunAccuracyBar;
  Ref<Image> gunAmmoBar;
  Ref<Image> gunMobilityBar;
  Ref<GameObject> buy;
  Ref<GameObject> equip;
  Ref<GameObject> equiped;
  std::vector<Ref<GameObject>> riflesModel;
  std::vector<Ref<GameObject>> ShotGunModels;
  std::vector<Ref<GameObject>> rifleHightLight;
  std::vector<Ref<GameObject>> shotGunHighLight;
  std::vector<Ref<Text>> rifleNames;
  std::vector<Ref<Text>> shotGunNames;
  std::vector<Ref<Text>> riflePower;
  std::vector<Ref<Text>> shotGunPower;
  // A row's price in gold, which its lock shows until the weapon is bought.
  std::vector<Ref<Text>> riflePrice;
  std::vector<Ref<Text>> shotGunPrice;
  std::vector<Ref<GameObject>> rifleOwned;
  std::vector<Ref<GameObject>> shotGunOwned;
  std::vector<Ref<GameObject>> rifleLocked;
  std::vector<Ref<GameObject>> shotGunLocked;
  std::vector<Ref<GameObject>> rifleEquiped;
  std::vector<Ref<GameObject>> shotGunEquiped;
  Ref<GameObject> primaryButton;
  Ref<GameObject> primaryButtonP;  // the pressed look of the tab
  Ref<GameObject> secondaryButton;
  Ref<GameObject> secondaryButtonP;
  Ref<GameObject> weaponModelsP;
  Ref<GameObject> weaponModelsSe;
  Ref<GameObject> primaryBottom;
  Ref<GameObject> secondaryBottom;
  Ref<GameObject> weaponsMain;
  Ref<GameObject> permissionPanel;
  Ref<Text> permissionText;
  Ref<GameObject> weaponBuy;     // the store's own panel
  Ref<GameObject> unlockWeapon;  // the unlock-all offer

  // --- Lifecycle ----------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The store's start, also run by the main menu and the first-run controller so that the file
  // exists before the first mission: load the catalogue, refresh the lists, show rifle 1.
  void StartStore();

  // --- Lists and detail panel ---------------------------------------------------------------
  void UpdateWeaponStore();
  void InitBottom();
  void OnRifle1();
  void OnRifle2();
  void OnRifle3();
  void OnRifle4();
  void OnRifle5();
  void OnRifle6();
  void OnRifle7();
  void OnShotGun1();
  void OnShotGun2();
  void OnShotGun3();
  void OnShotGun4();
  void OnShotGun5();
  void OnShotGun6();
  // Shows preview model and highlight n (from 1) of the category and hides the others.
  void RifleNumber(int n);
  void ShotGunNumber(int n);
  // 1 rifles, 2 shotguns, 3 or 4 neither tab pressed.
  void TurnWeaponType(int type);
  void OnPrimaryWeapons();
  void OnSecondaryWeapons();
  int ActiveWeaponType() const { return weaponType; }
  int ActiveWeaponNumber() const { return weaponNumber; }

  // --- Equipping, buying, unlocking ---------------------------------------------------------
  void OnEquip();
  void OnResetEquip();
  void OnBuyWeapon();
  void OnYesPermission();
  void OnNoPermission();
  void WeaponStateUpdation();
  // Every rifle and shotgun owned and free; what is equipped stays. No gold changes.
  void UnlockAllGuns();
  void UnlockAllWeapons();
  void OnCrossInAPP();
  void OnBack();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

  // ---- Where Weapons.xml lives: WeaponStorage's own functions, under the store's names ---------
  // (chosen once per engine; the host sets the root and its data directory once its engine exists)
  static constexpr auto SetFileSystemRoot = &WeaponStorage::SetFileSystemRoot;
  static constexpr auto SetEnginePersistentDataPath = &WeaponStorage::SetEnginePersistentDataPath;
  static constexpr auto persistentDataPath = &WeaponStorage::persistentDataPath;
  static constexpr auto persistentDataPaths = &WeaponStorage::persistentDataPaths;
  static constexpr auto persistentDataPathInternal = &WeaponStorage::persistentDataPathInternal;
  static constexpr auto persistentDataPathExternal = &WeaponStorage::persistentDataPathExternal;
  static constexpr auto GetPersistentDataPath = &WeaponStorage::GetPersistentDataPath;
  static constexpr auto IsDirectoryWritable = &WeaponStorage::IsDirectoryWritable;

  // ---- The store's copy (WeaponCatalogSaves) --------------------------------------------------
  // Fills `weapons` from the file, copying the default catalogue there on the first run. Throws
  // std::runtime_error when the first run finds no writable folder or cannot write there.
  void LoadFile() { saves_.LoadFile(); }
  // Writes `weapons` to the file whole. Throws std::runtime_error naming the file when it cannot.
  void SaveFile() { saves_.SaveFile(); }
  // A change of the screen is written in the background and its outcome taken kSaveFrames frames
  // later, or earlier by the next change or the scene's end: the file read back, or the change
  // undone with its gold given back. False when the write failed.
  static constexpr std::uint64_t kSaveFrames = WeaponCatalogSaves::kSaveFrames;
  bool FinishPendingSave() { return saves_.FinishPendingSave(); }
  // Waits until the write in flight, if any, has landed or failed, leaving its outcome to be
  // taken as above: for a reader of the file (a replay's fingerprint) that must see it settled.
  void WaitForPendingWrite() const { saves_.WaitForPendingWrite(); }

 private:
  void PlayClick();
  // Whether a handler's argument is one of 1 to `last`; logs why not.
  bool Accepts(std::string_view handler, std::string_view what, int value, int last);

  friend class WeaponCatalogSaves;
  friend class WeaponPurchaseFlow;
  friend class WeaponStoreScreen;

  PrefStore::Watch goldWatch_;
  WeaponCatalogSaves saves_{*this};
  WeaponPurchaseFlow purchases_{*this};
  // The lists, the detail panel and the tabs.
  WeaponStoreScreen screen_{*this};
};

}  // namespace ms
