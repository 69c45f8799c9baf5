// The weapon store's screen on the menu's shop panel: tabs, the two lists, the preview models, the
// detail panel with its bars and actions, the confirmation and the unlock-all offer; the first-run
// guide's overlays; and the gold labels of the menu's panels.
#include <string>
#include <vector>

#include "economy/UpdateGold.h"
#include "economy/WeaponData.h"
#include "menus/MainMenuUI.h"
#include "menus/MainUIController.h"
#include "scenes/MainMenuSceneParts.h"

namespace ms::scenes::menu {

namespace {
using gameplay::MakeButton;
using gameplay::MakeLabel;
using gameplay::UiObject;

GameObject& Marker(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return Panel(engine, std::move(name), parent, shown);
}

Image& Bar(Engine& engine, const std::string& name, GameObject* parent) {
  return UiObject(engine, name, parent).AddComponent<Image>();
}

Button& FieldButton(Engine& engine, const std::string& name, GameObject* parent, WeaponData& store,
                    const std::string& handler, void (WeaponData::*method)()) {
  return MakeButton(engine, name, parent, "WeaponData." + handler, BindHandler(&store, method));
}

struct ListFields {
  const char* names;
  const char* power;
  const char* owned;
  const char* locked;
  const char* equiped;
  const char* highlight;
  const char* models;
};

struct ListRefs {
  std::vector<Ref<Text>>& names;
  std::vector<Ref<Text>>& power;
  std::vector<Ref<GameObject>>& owned;
  std::vector<Ref<GameObject>>& locked;
  std::vector<Ref<GameObject>>& equiped;
  std::vector<Ref<GameObject>>& highlight;
  std::vector<Ref<GameObject>>& models;
};

// One category: a row button per weapon with its texts and markers, and its preview models.
void BuildList(Engine& engine, WeaponData& store, GameObject& bottom, GameObject& modelRoot, int rows,
               const std::string& handlerStem, const std::vector<void (WeaponData::*)()>& handlers,
               const ListFields& fields, ListRefs refs) {
  for (int i = 0; i < rows; ++i) {
    GameObject& row = HandlerButton(engine, &bottom, store, "WeaponData", handlerStem + std::to_string(i + 1),
                                    handlers[static_cast<std::size_t>(i)])
                          .gameObject();
    refs.names.emplace_back(&MakeLabel(engine, Indexed(fields.names, i), &row));
    refs.power.emplace_back(&MakeLabel(engine, Indexed(fields.power, i), &row));
    refs.owned.emplace_back(&Marker(engine, Indexed(fields.owned, i), &row, false));
    refs.locked.emplace_back(&Marker(engine, Indexed(fields.locked, i), &row, true));
    refs.equiped.emplace_back(&Marker(engine, Indexed(fields.equiped, i), &row, false));
    refs.highlight.emplace_back(&Marker(engine, Indexed(fields.highlight, i), &row, false));
    refs.models.emplace_back(&UiObject(engine, Indexed(fields.models, i), &modelRoot));
  }
}

void BuildTabs(Engine& engine, GameObject& shop, WeaponData& store) {
  store.primaryButton =
      &FieldButton(engine, "primaryButton", &shop, store, "OnPrimaryWeapons", &WeaponData::OnPrimaryWeapons).gameObject();
  store.primaryButton->SetActive(false);
  store.primaryButtonP = &Marker(engine, "primaryButtonP", &shop, true);
  store.secondaryButton =
      &FieldButton(engine, "secondaryButton", &shop, store, "OnSecondaryWeapons", &WeaponData::OnSecondaryWeapons)
           .gameObject();
  store.secondaryButtonP = &Marker(engine, "secondaryButtonP", &shop, false);
}

void BuildLists(Engine& engine, GameObject& shop, GameObject& main, WeaponData& store) {
  GameObject& rifleModels = UiObject(engine, "weaponModelsP", &main);
  store.weaponModelsP = &rifleModels;
  GameObject& shotgunModels = UiObject(engine, "weaponModelsSe", &main);
  shotgunModels.SetActive(false);
  store.weaponModelsSe = &shotgunModels;
  GameObject& rifleRows = Panel(engine, "primaryBottom", &shop, true);
  store.primaryBottom = &rifleRows;
  GameObject& shotgunRows = Panel(engine, "secondaryBottom", &shop, false);
  store.secondaryBottom = &shotgunRows;

  BuildList(engine, store, rifleRows, rifleModels, WeaponData::kRifleRows, "OnRifle",
            {&WeaponData::OnRifle1, &WeaponData::OnRifle2, &WeaponData::OnRifle3, &WeaponData::OnRifle4,
             &WeaponData::OnRifle5, &WeaponData::OnRifle6, &WeaponData::OnRifle7},
            {"rifleNames", "riflePower", "rifleOwned", "rifleLocked", "rifleEquiped", "rifleHightLight", "riflesModel"},
            {store.rifleNames, store.riflePower, store.rifleOwned, store.rifleLocked, store.rifleEquiped,
             store.rifleHightLight, store.riflesModel});
  BuildList(engine, store, shotgunRows, shotgunModels, WeaponData::kShotgunRows, "OnShotGun",
            {&WeaponData::OnShotGun1, &WeaponData::OnShotGun2, &WeaponData::OnShotGun3, &WeaponData::OnShotGun4,
             &WeaponData::OnShotGun5, &WeaponData::OnShotGun6},
            {"shotGunNames", "shotGunPower", "shotGunOwned", "shotGunLocked", "shotGunEquiped", "shotGunHighLight",
             "ShotGunModels"},
            {store.shotGunNames, store.shotGunPower, store.shotGunOwned, store.shotGunLocked, store.shotGunEquiped,
             store.shotGunHighLight, store.ShotGunModels});
}

void BuildDetail(Engine& engine, GameObject& main, WeaponData& store) {
  GameObject& detail = UiObject(engine, "WeaponDetail", &main);
  const auto text = [&](const char* name) { return &MakeLabel(engine, name, &detail); };
  store.gunName = text("gunName");
  store.gunType = text("gunType");
  store.gunMaxP = text("gunMaxP");
  store.gunDamage = text("gunDamage");
  store.gunRange = text("gunRange");
  store.gunAccuracy = text("gunAccuracy");
  store.gunAmmo = text("gunAmmo");
  store.gunPrice = text("gunPrice");
  store.gunMobility = text("gunMobility");
  store.gunDamageBar = &Bar(engine, "gunDamageBar", &detail);
  store.gunRangeBar = &Bar(engine, "gunRangeBar", &detail);
  store.gunAccuracyBar = &Bar(engine, "gunAccuracyBar", &detail);
  store.gunAmmoBar = &Bar(engine, "gunAmmoBar", &detail);
  store.gunMobilityBar = &Bar(engine, "gunMobilityBar", &detail);
  store.buy = &FieldButton(engine, "buy", &detail, store, "OnBuyWeapon", &WeaponData::OnBuyWeapon).gameObject();
  store.equip = &FieldButton(engine, "equip", &detail, store, "OnEquip", &WeaponData::OnEquip).gameObject();
  store.equiped = &Marker(engine, "equiped", &detail, false);
}

void BuildPopups(Engine& engine, GameObject& shop, WeaponData& store) {
  // The confirmation and the offer hold the store behind them until answered.
  GameObject& permission = BlockingPanel(engine, "permissionPanel", &shop, false);
  store.permissionPanel = &permission;
  store.permissionText = &MakeLabel(engine, "permissionText", &permission);
  HandlerButton(engine, &permission, store, "WeaponData", "OnYesPermission", &WeaponData::OnYesPermission);
  HandlerButton(engine, &permission, store, "WeaponData", "OnNoPermission", &WeaponData::OnNoPermission);
  GameObject& offer = BlockingPanel(engine, "unlockWeapon", &shop, false);
  store.unlockWeapon = &offer;
  HandlerButton(engine, &offer, store, "WeaponData", "OnCrossInAPP", &WeaponData::OnCrossInAPP);
}

void BuildGoldLabels(Engine& engine, MainMenuUI& menu, UpdateGold& labels) {
  labels.mainGold = &MakeLabel(engine, "mainGold", menu.MainPanel1.get(), "0");
  labels.iapGold = &MakeLabel(engine, "iapGold", menu.StorePanel.get(), "0");
  labels.levelGold = &MakeLabel(engine, "levelGold", menu.LevelPanel.get(), "0");
  labels.weaponGold = &MakeLabel(engine, "weaponGold", menu.shopPanel.get(), "0");
  labels.modeGold = &MakeLabel(engine, "modeGold", menu.ModeSelectionPanel.get(), "0");
}

void BuildTutorial(Engine& engine, MainMenuUI& menu, WeaponData& store) {
  MainUIController& guide = engine.CreateObject("MainUIController").AddComponent<MainUIController>();
  guide.TutorialScene1 = &Marker(engine, "TutorialScene1", menu.MainPanel1.get(), false);
  guide.TutorialScene2 = &Marker(engine, "TutorialScene2", menu.MainPanel2.get(), false);
  guide.ShopTutorial = &Marker(engine, "ShopTutorial", menu.shopPanel.get(), false);
  guide.ModeSelectionTutorial = &Marker(engine, "ModeSelectionTutorial", menu.ModeSelectionPanel.get(), false);
  guide.weaponStoreInit = &store;
}
}  // namespace

void BuildWeaponStore(Engine& engine, MainMenuUI& menu) {
  WeaponData& store = engine.CreateObject("WeaponData").AddComponent<WeaponData>();
  UpdateGold& labels = engine.CreateObject("UpdateGold").AddComponent<UpdateGold>();
  menu.weaponStore = &store;
  store.updater = &labels;
  store.cam = menu.MainCamera;
  store.clickSound = menu.clickSound;

  // The shop panel is the store's own panel: the menu opens it, the store's back button closes it.
  GameObject& shop = *menu.shopPanel;
  store.weaponBuy = &shop;
  store.goldCount = &MakeLabel(engine, "goldCount", &shop, "0");
  GameObject& main = UiObject(engine, "weaponsMain", &shop);
  store.weaponsMain = &main;
  BuildTabs(engine, shop, store);
  BuildLists(engine, shop, main, store);
  BuildDetail(engine, main, store);
  BuildPopups(engine, shop, store);
  HandlerButton(engine, &shop, store, "WeaponData", "OnBack", &WeaponData::OnBack);

  BuildGoldLabels(engine, menu, labels);
  BuildTutorial(engine, menu, store);
}

}  // namespace ms::scenes::menu
