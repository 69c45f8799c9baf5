// The weapon store's screen on the menu's shop panel: tabs, the two lists, the preview models, the
// detail panel with its bars and actions, the confirmation and the unlock-all offer; the first-run
// guide's overlays; and the gold labels of the menu's panels.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "economy/UpdateGold.h"
#include "economy/WeaponData.h"
#include "menus/MainMenuUI.h"
#include "menus/MainUIController.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

namespace {

constexpr Vector2 kTab{220, 56};
constexpr Vector2 kDialogButton{200, 60};
constexpr Vector2 kGoldLabel{120, 40};

GameObject& Marker(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return Panel(engine, std::move(name), parent, shown);
}

// A row's marker: a badge at the row's right end that says what it marks.
GameObject& Badge(Engine& engine, std::string name, GameObject* row, bool shown, float from, const char* words) {
  GameObject& badge = Marker(engine, std::move(name), row, shown);
  Span(badge, {from, 0.15f}, {from + 0.2f, 0.85f});
  Caption(engine, badge, words, 18);
  return badge;
}

// One horizontal band of a list, `index` of `count` from the top.
void Band(GameObject& object, int index, int count) {
  const float height = 1.0f / static_cast<float>(count);
  const float top = 1 - height * static_cast<float>(index);
  Span(object, {0, top - height + height * 0.06f}, {1, top - height * 0.06f});
}

Image& Bar(Engine& engine, const std::string& name, GameObject* parent) {
  Image& bar = UiObject(engine, name, parent).AddComponent<Image>();
  bar.type = ImageType::Filled;
  return bar;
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
    // A row: the weapon's name and power, then its marker; the highlight frames the whole row.
    GameObject& row = HandlerButton(engine, &bottom, store, "WeaponData", handlerStem + std::to_string(i + 1),
                                    handlers[static_cast<std::size_t>(i)])
                          .gameObject();
    Band(row, i, rows);
    Text& name = MakeLabel(engine, Indexed(fields.names, i), &row);
    name.fontSize = 22;
    Span(name.gameObject(), {0.02f, 0}, {0.4f, 1});
    refs.names.emplace_back(&name);
    Text& power = MakeLabel(engine, Indexed(fields.power, i), &row);
    power.fontSize = 20;
    Span(power.gameObject(), {0.4f, 0}, {0.54f, 1});
    refs.power.emplace_back(&power);
    refs.owned.emplace_back(&Badge(engine, Indexed(fields.owned, i), &row, false, 0.56f, "Owned"));
    refs.locked.emplace_back(&Badge(engine, Indexed(fields.locked, i), &row, true, 0.56f, "Locked"));
    refs.equiped.emplace_back(&Badge(engine, Indexed(fields.equiped, i), &row, false, 0.78f, "Equipped"));
    refs.highlight.emplace_back(&Marker(engine, Indexed(fields.highlight, i), &row, false));
    GameObject& model = UiObject(engine, Indexed(fields.models, i), &modelRoot);
    FillParent(model);
    refs.models.emplace_back(&model);
  }
}

void BuildTabs(Engine& engine, GameObject& shop, WeaponData& store) {
  // Each tab's button and its pressed look stand in one place; one of the two shows.
  const auto tab = [&](GameObject& object, float x, const char* words) {
    PlaceAt(object, {x, 0.8f}, kTab);
    Caption(engine, object, words);
    return &object;
  };
  store.primaryButton = tab(
      FieldButton(engine, "primaryButton", &shop, store, "OnPrimaryWeapons", &WeaponData::OnPrimaryWeapons).gameObject(),
      0.12f, "Rifles");
  store.primaryButton->SetActive(false);
  store.primaryButtonP = tab(Marker(engine, "primaryButtonP", &shop, true), 0.12f, "Rifles");
  store.secondaryButton = tab(FieldButton(engine, "secondaryButton", &shop, store, "OnSecondaryWeapons",
                                          &WeaponData::OnSecondaryWeapons)
                                  .gameObject(),
                              0.3f, "Shotguns");
  store.secondaryButtonP = tab(Marker(engine, "secondaryButtonP", &shop, false), 0.3f, "Shotguns");
}

void BuildLists(Engine& engine, GameObject& shop, GameObject& main, WeaponData& store) {
  // The lists on the left under the tabs; the preview models at the top of the detail side.
  GameObject& rifleModels = UiObject(engine, "weaponModelsP", &main);
  Span(rifleModels, {0, 0.62f}, {0.45f, 1});
  store.weaponModelsP = &rifleModels;
  GameObject& shotgunModels = UiObject(engine, "weaponModelsSe", &main);
  Span(shotgunModels, {0, 0.62f}, {0.45f, 1});
  shotgunModels.SetActive(false);
  store.weaponModelsSe = &shotgunModels;
  GameObject& rifleRows = Panel(engine, "primaryBottom", &shop, true);
  Span(rifleRows, {0.02f, 0.12f}, {0.42f, 0.74f});
  store.primaryBottom = &rifleRows;
  GameObject& shotgunRows = Panel(engine, "secondaryBottom", &shop, false);
  Span(shotgunRows, {0.02f, 0.12f}, {0.42f, 0.74f});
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
  // The weapon's name, kind, power and price on the left under its model; a bar per statistic
  // on the right, each after its value; buy and equip at the bottom.
  GameObject& detail = UiObject(engine, "WeaponDetail", &main);
  FillParent(detail);
  const auto text = [&](const char* name, Vector2 min, Vector2 max, int size) {
    Text* label = &MakeLabel(engine, name, &detail);
    label->fontSize = size;
    Span(label->gameObject(), min, max);
    return label;
  };
  store.gunName = text("gunName", {0, 0.5f}, {0.45f, 0.6f}, 30);
  store.gunType = text("gunType", {0, 0.41f}, {0.45f, 0.49f}, 22);
  store.gunMaxP = text("gunMaxP", {0, 0.33f}, {0.45f, 0.41f}, 22);
  store.gunPrice = text("gunPrice", {0, 0.24f}, {0.45f, 0.32f}, 24);
  const auto statistic = [&](const char* name, const char* bar, int index, const char* heading) {
    const float top = 1 - 0.16f * static_cast<float>(index);
    text((std::string(heading) + "Heading").c_str(), {0.48f, top - 0.14f}, {0.64f, top}, 20)->text = heading;
    Text* value = text(name, {0.64f, top - 0.14f}, {0.74f, top}, 20);
    Image& fill = Bar(engine, bar, &detail);
    Span(fill.gameObject(), {0.76f, top - 0.11f}, {0.98f, top - 0.03f});
    fill.color = Color{0.9f, 0.7f, 0.2f, 1};
    return std::pair{value, &fill};
  };
  std::tie(store.gunDamage, store.gunDamageBar) = statistic("gunDamage", "gunDamageBar", 0, "Damage");
  std::tie(store.gunRange, store.gunRangeBar) = statistic("gunRange", "gunRangeBar", 1, "Range");
  std::tie(store.gunAccuracy, store.gunAccuracyBar) = statistic("gunAccuracy", "gunAccuracyBar", 2, "Accuracy");
  std::tie(store.gunAmmo, store.gunAmmoBar) = statistic("gunAmmo", "gunAmmoBar", 3, "Ammo");
  std::tie(store.gunMobility, store.gunMobilityBar) = statistic("gunMobility", "gunMobilityBar", 4, "Mobility");
  const auto action = [&](GameObject& object, float x, const char* words) {
    PlaceAt(object, {x, 0.1f}, kDialogButton);
    Caption(engine, object, words);
    return &object;
  };
  store.buy = action(FieldButton(engine, "buy", &detail, store, "OnBuyWeapon", &WeaponData::OnBuyWeapon).gameObject(),
                     0.3f, "Buy");
  store.equip =
      action(FieldButton(engine, "equip", &detail, store, "OnEquip", &WeaponData::OnEquip).gameObject(), 0.7f, "Equip");
  store.equiped = action(Marker(engine, "equiped", &detail, false), 0.7f, "Equipped");
}

void BuildPopups(Engine& engine, GameObject& shop, WeaponData& store) {
  // The confirmation and the offer hold the store behind them until answered.
  GameObject& permission = BlockingPanel(engine, "permissionPanel", &shop, false);
  store.permissionPanel = &permission;
  store.permissionText = &MakeLabel(engine, "permissionText", &permission);
  PlaceAt(store.permissionText->gameObject(), {0.5f, 0.6f}, {800, 100});
  const auto answer = [&](GameObject& panel, const char* handler, void (WeaponData::*method)(), Vector2 at,
                          const char* words) {
    GameObject& object = HandlerButton(engine, &panel, store, "WeaponData", handler, method).gameObject();
    PlaceAt(object, at, kDialogButton);
    Caption(engine, object, words);
  };
  answer(permission, "OnYesPermission", &WeaponData::OnYesPermission, {0.38f, 0.4f}, "Yes");
  answer(permission, "OnNoPermission", &WeaponData::OnNoPermission, {0.62f, 0.4f}, "No");
  GameObject& offer = BlockingPanel(engine, "unlockWeapon", &shop, false);
  store.unlockWeapon = &offer;
  Title(engine, offer, "Unlock every weapon");
  answer(offer, "OnCrossInAPP", &WeaponData::OnCrossInAPP, {0.5f, 0.45f}, "Close");
}

void BuildGoldLabels(Engine& engine, MainMenuUI& menu, UpdateGold& labels) {
  // Each panel's gold at its top left, beside its back button; the main screen's under its coins.
  const auto gold = [&](const char* name, GameObject* panel, Vector2 at) {
    Text* label = &MakeLabel(engine, name, panel, "0");
    PlaceAt(label->gameObject(), at, kGoldLabel);
    return label;
  };
  Text& heading = MakeLabel(engine, "GoldHeading", menu.MainPanel1.get(), "Gold");
  heading.fontSize = 22;
  PlaceAt(heading.gameObject(), {0.05f, 0.92f}, {110, 40});
  labels.mainGold = gold("mainGold", menu.MainPanel1.get(), {0.15f, 0.92f});
  labels.iapGold = gold("iapGold", menu.StorePanel.get(), {0.22f, 0.92f});
  labels.levelGold = gold("levelGold", menu.LevelPanel.get(), {0.22f, 0.92f});
  labels.weaponGold = gold("weaponGold", menu.shopPanel.get(), {0.92f, 0.79f});
  labels.modeGold = gold("modeGold", menu.ModeSelectionPanel.get(), {0.22f, 0.92f});
}

void BuildTutorial(Engine& engine, MainMenuUI& menu, WeaponData& store) {
  MainUIController& guide = engine.CreateObject("MainUIController").AddComponent<MainUIController>();
  // Each step of the guide is a hint over its panel, clear of the panel's buttons.
  const auto hint = [&](const char* name, GameObject* panel, Vector2 at, const char* words) {
    GameObject& marker = Marker(engine, name, panel, false);
    PlaceAt(marker, at, {520, 36});
    Caption(engine, marker, words, 22);
    return &marker;
  };
  guide.TutorialScene1 = hint("TutorialScene1", menu.MainPanel1.get(), {0.5f, 0.77f}, "Tap PLAY to start your first mission");
  guide.TutorialScene2 = hint("TutorialScene2", menu.MainPanel2.get(), {0.5f, 0.2f}, "Or pick a weapon in the Armory");
  guide.ShopTutorial = hint("ShopTutorial", menu.shopPanel.get(), {0.64f, 0.79f}, "Pick a weapon, then Proceed");
  guide.ModeSelectionTutorial =
      hint("ModeSelectionTutorial", menu.ModeSelectionPanel.get(), {0.5f, 0.72f}, "Start with the classic missions");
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
  Title(engine, shop, "Weapon store");
  store.goldCount = &MakeLabel(engine, "goldCount", &shop, "0");
  PlaceAt(store.goldCount->gameObject(), {0.22f, 0.92f}, kGoldLabel);
  GameObject& main = UiObject(engine, "weaponsMain", &shop);
  Span(main, {0.44f, 0.12f}, {0.98f, 0.74f});
  store.weaponsMain = &main;
  BuildTabs(engine, shop, store);
  BuildLists(engine, shop, main, store);
  BuildDetail(engine, main, store);
  GameObject& back = HandlerButton(engine, &shop, store, "WeaponData", "OnBack", &WeaponData::OnBack).gameObject();
  PlaceAt(back, {0.09f, 0.92f}, {180, 56});
  Caption(engine, back, "Back");

  BuildGoldLabels(engine, menu, labels);
  BuildTutorial(engine, menu, store);
  // Last on the shop panel, so the popups cover all of it, its back button included.
  BuildPopups(engine, shop, store);
}

}  // namespace ms::scenes::menu
