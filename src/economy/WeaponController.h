#pragma once
// The armory: a menu panel that sells four rifles and four sniper rifles for gold or cash, two
// supply packages, and opens each weapon's upgrade panel. Its whole state lives in the store
// (owned weapons, the two equip slots, the weapon whose upgrade panel is open); the panel's
// buttons and markers are refreshed from it every frame, its currency labels as they change.
// Nothing in a mission reads it.

#include <memory>
#include <string_view>
#include <vector>

#include "economy/EconomyTable.h"
#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Widgets.h"

namespace ms {

class WeaponController final : public Component {
 public:
  // Rifle N has code N, sniper N code N + 5.
  static constexpr int kWeaponsPerKind = 5;
  static constexpr int kFirstSniperCode = 6;
  // How long the big collection's particles stay, in game seconds.
  static constexpr double kBigBuySeconds = 1;

  // One weapon for sale; its price is the economy's (EconomyTable::armoryPrices).
  struct ForSale {
    int code;
    std::string_view ownedKey;
    std::string_view currency;  // "cash" or "gold"
    std::string_view keyStem;   // the write-only keys stem + "D", "B", "Bu", "R"
    int bValue;                 // what the "B" key is set to
  };
  // Rifles 2 to 5 and snipers 2 to 5; rifle 1 and sniper 1 are always owned.
  static const std::vector<ForSale>& Table();

  // --- Wired by the scene; buy and upgrade arrays for weapons 2 to 5, equip arrays for 1 to 5 --
  std::vector<Ref<GameObject>> rifleBuy;
  std::vector<Ref<GameObject>> sniperBuy;
  std::vector<Ref<GameObject>> rifleUpgrade;
  std::vector<Ref<GameObject>> sniperUpgrade;
  std::vector<Ref<GameObject>> rifleEquip;
  std::vector<Ref<GameObject>> rifleEquiped;
  std::vector<Ref<GameObject>> sniperEquip;
  std::vector<Ref<GameObject>> sniperEquiped;
  Ref<GameObject> rifles;
  Ref<GameObject> snipers;
  Ref<GameObject> packages;
  Ref<GameObject> rifles2;
  Ref<GameObject> sniper2;
  Ref<GameObject> packages2;
  Ref<GameObject> weaponBuyPanel;
  Ref<GameObject> weaponUpgrade;
  Ref<GameObject> RupgradePanel;
  Ref<GameObject> cashPanel;
  Ref<GameObject> goldPanel;
  Ref<GameObject> energyPanel;
  Ref<GameObject> rewardedPanel;
  Ref<GameObject> fresher;
  Ref<GameObject> elite;
  Ref<GameObject> particles;
  Ref<GameObject> missionSelection;
  Ref<GameObject> main1;
  Ref<GameObject> main2;
  Ref<GameObject> mainS;
  Ref<Text> cash;
  Ref<Text> gold;
  std::shared_ptr<AudioClip> clickSound;
  std::shared_ptr<AudioClip> bonusSound;
  Ref<GameObject> cam;  // found by its "MainCamera" tag on the first frame
  int primaryNum = 0;

  void Start() override;
  void Update() override;

  // --- Buttons ------------------------------------------------------------------------------
  // The main screen's armory button: the armory in place of the menu panels.
  void OnArmory();
  void Rifle2Buy();
  void Rifle3Buy();
  void Rifle4Buy();
  void Rifle5Buy();
  void Sniper2Buy();
  void Sniper3Buy();
  void Sniper4Buy();
  void Sniper5Buy();
  void OnEquipRifle1();
  void OnEquipRifle2();
  void OnEquipRifle3();
  void OnEquipRifle4();
  void OnEquipRifle5();
  void OnEquipSniper1();
  void OnEquipSniper2();
  void OnEquipSniper3();
  void OnEquipSniper4();
  void OnEquipSniper5();
  void Rifle1Upgrade();
  void Rifle2Upgrade();
  void Rifle3Upgrade();
  void Rifle4Upgrade();
  void Rifle5Upgrade();
  void Sniper1Upgrade();
  void Sniper2Upgrade();
  void Sniper3Upgrade();
  void Sniper4Upgrade();
  void Sniper5Upgrade();
  void OnBackUpgrade();
  void FresherPackage();
  void LuxuryPackage();
  void BigCollection();
  void OnCashBuy();
  void OnGoldBuy();
  void OnEnergy();
  void OnRifle();
  void OnSniper();
  void OnPackages();
  void OnBackBuy();

  Sequence BigBuy();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;

 private:
  void Play(const std::shared_ptr<AudioClip>& clip);
  void ShowCurrencies();
  // Steps 2 and 3 of the refresh: the equip markers of weapon 1 of each kind, and the buttons of
  // every owned weapon.
  void RefreshButtons();
  void Buy(int code);
  // The owned key and the four purchase keys.
  void Grant(const ForSale& weapon);
  void Equip(int code);
  void Upgrade(int code);
  void BuyPackage(const EconomyTable::ArmoryPackage& package, int rifleCode, int sniperCode, bool fresherLabel);
  void ShowTab(bool rifleTab, bool sniperTab, bool packageTab);
  bool Equipped(int code) const;
  bool Owned(int code) const;

  PrefStore::Watch cashWatch_;
  PrefStore::Watch goldWatch_;
};

}  // namespace ms
