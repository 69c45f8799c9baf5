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
constexpr Color kBarColour{0.9f, 0.7f, 0.2f, 1};

// A panel with no handler of its own, for looks that are only switched on and off: row badges,
// pressed tabs, the equipped mark and the guide's hints.
GameObject& Marker(Engine& engine, std::string name, GameObject* parent, bool shown) {
  return Panel(engine, std::move(name), parent, shown);
}

// A row's marker: a badge across part of the row that says what it marks.
GameObject& Badge(Engine& engine, std::string name, GameObject* row, bool shown, float from, float to, const char* words) {
  GameObject& badge = Marker(engine, std::move(name), row, shown);
  Span(badge, {from, 0.1f}, {to, 0.9f});
  Caption(engine, badge, words, 16);
  return badge;
}

// One horizontal band of a list, `index` of `count` from the top.
void Band(GameObject& object, int index, int count) {
  // The count must be above zero, as it divides here; the loop in BuildList calls this only when
  // there is at least one row.
  const float height = 1.0f / static_cast<float>(count);
  const float top = 1 - height * static_cast<float>(index);
  // Each band gives up 6% of its height at both ends, which leaves a gap between neighbours. With
  // 5 bands, band 1 has its top at 0.8 and a height of 0.2, so it spans 0.612 to 0.788.
  Span(object, {0, top - height + height * 0.06f}, {1, top - height * 0.06f});
}

// Unlike HandlerButton, this names the object after the field that holds it. The handler's text
// and the method pointer are passed separately and nothing checks that they agree, so change them
// together.
Button& FieldButton(Engine& engine, const std::string& name, GameObject* parent, WeaponData& store,
                    const std::string& handler, void (WeaponData::*method)()) {
  return MakeButton(engine, name, parent, "WeaponData." + handler, BindHandler(&store, method));
}

struct ListFields {
  const char* names;
  const char* power;
  const char* price;
  const char* owned;
  const char* locked;
  const char* equiped;
  const char* highlight;
  const char* models;
};

struct ListRefs {
  std::vector<Ref<Text>>& names;
  std::vector<Ref<Text>>& power;
  std::vector<Ref<Text>>& price;
  std::vector<Ref<GameObject>>& owned;
  std::vector<Ref<GameObject>>& locked;
  std::vector<Ref<GameObject>>& equiped;
  std::vector<Ref<GameObject>>& highlight;
  std::vector<Ref<GameObject>>& models;
};

// One category: a row button per weapon with its texts and markers, and its preview pictures.
void BuildList(Engine& engine, WeaponData& store, GameObject& bottom, GameObject& modelRoot, int rows,
               const std::string& handlerStem, const std::vector<void (WeaponData::*)()>& handlers,
               const ListFields& fields, ListRefs refs, bool shotguns) {
  for (int i = 0; i < rows; ++i) {
    // A row: the weapon's name, its power after its caption, then what it is to the player:
    // locked with its price, or owned, and equipped; the highlight frames the whole row.
    GameObject& row = HandlerButton(engine, &bottom, store, "WeaponData", handlerStem + std::to_string(i + 1),
                                    handlers[static_cast<std::size_t>(i)])
                          .gameObject();
    Band(row, i, rows);
    refs.highlight.emplace_back(&Marker(engine, Indexed(fields.highlight, i), &row, false));
    MakeOpaque(*refs.highlight.back(), kAccentColour);
    Span(*refs.highlight.back(), {0, 0}, {0.012f, 1});
    Text& name = MakeLabel(engine, Indexed(fields.names, i), &row);
    name.fontSize = 20;
    Span(name.gameObject(), {0.02f, 0}, {0.34f, 1});
    refs.names.emplace_back(&name);
    Text& heading = MakeLabel(engine, "PowerCaption", &row, "Power");
    heading.fontSize = 15;
    heading.color = kDimWordsColour;
    Span(heading.gameObject(), {0.34f, 0}, {0.45f, 1});
    Text& power = MakeLabel(engine, Indexed(fields.power, i), &row);
    power.fontSize = 20;
    Span(power.gameObject(), {0.45f, 0}, {0.53f, 1});
    refs.power.emplace_back(&power);
    refs.owned.emplace_back(&Badge(engine, Indexed(fields.owned, i), &row, false, 0.55f, 0.76f, "Owned"));
    GameObject& lock = Marker(engine, Indexed(fields.locked, i), &row, true);
    Span(lock, {0.55f, 0.06f}, {0.76f, 0.94f});
    Span(Caption(engine, lock, "LOCKED", 13).gameObject(), {0, 0.52f}, {1, 1});
    Text& price = MakeLabel(engine, Indexed(fields.price, i), &lock);
    price.fontSize = 15;
    price.color = kAccentColour;
    Span(price.gameObject(), {0, 0}, {1, 0.52f});
    refs.price.emplace_back(&price);
    refs.locked.emplace_back(&lock);
    refs.equiped.emplace_back(&Badge(engine, Indexed(fields.equiped, i), &row, false, 0.78f, 0.99f, "Equipped"));
    GameObject& model = UiObject(engine, Indexed(fields.models, i), &modelRoot);
    Span(model, {0.02f, 0.62f}, {0.44f, 1});
    GunPicture(engine, model, i, shotguns);
    refs.models.emplace_back(&model);
  }
}

void BuildTabs(Engine& engine, GameObject& shop, WeaponData& store) {
  // Each tab's button and its pressed look stand in one place; one of the two shows. The pressed
  // look is the lit one, so the chosen tab never reads as a disabled button.
  const auto tab = [&](GameObject& object, float x, const char* words) {
    PlaceAt(object, {x, 0.8f}, kTab);
    Caption(engine, object, words);
    return &object;
  };
  const auto pressed = [&](const char* name, bool shown, float x, const char* words) {
    GameObject& look = Marker(engine, name, &shop, shown);
    MakeOpaque(look, kAccentColour);
    PlaceAt(look, {x, 0.8f}, kTab);
    Caption(engine, look, words).color = kOnAccentColour;
    return &look;
  };
  store.primaryButton = tab(
      FieldButton(engine, "primaryButton", &shop, store, "OnPrimaryWeapons", &WeaponData::OnPrimaryWeapons).gameObject(),
      0.12f, "Rifles");
  store.primaryButton->SetActive(false);
  store.primaryButtonP = pressed("primaryButtonP", true, 0.12f, "Rifles");
  store.secondaryButton = tab(FieldButton(engine, "secondaryButton", &shop, store, "OnSecondaryWeapons",
                                          &WeaponData::OnSecondaryWeapons)
                                  .gameObject(),
                              0.31f, "Shotguns");
  store.secondaryButtonP = pressed("secondaryButtonP", false, 0.31f, "Shotguns");
}

void BuildLists(Engine& engine, GameObject& shop, GameObject& main, WeaponData& store) {
  // The lists on the left under the tabs; each category's pictures, with the end of its damage
  // scale, over the whole detail side, of which one category shows.
  const auto models = [&](const char* name, bool shown, const char* damageScale) {
    GameObject& root = UiObject(engine, name, &main);
    FillParent(root);
    root.SetActive(shown);
    Text& scale = MakeLabel(engine, "DamageScale", &root, damageScale);
    scale.fontSize = 15;
    scale.color = kDimWordsColour;
    Span(scale.gameObject(), {0.7f, 0.86f}, {0.8f, 1});
    return &root;
  };
  store.weaponModelsP = models("weaponModelsP", true, "of 3000");
  store.weaponModelsSe = models("weaponModelsSe", false, "of 5000");
  GameObject& rifleRows = Panel(engine, "primaryBottom", &shop, true);
  Span(rifleRows, {0.02f, 0.16f}, {0.43f, 0.74f});
  store.primaryBottom = &rifleRows;
  GameObject& shotgunRows = Panel(engine, "secondaryBottom", &shop, false);
  Span(shotgunRows, {0.02f, 0.16f}, {0.43f, 0.74f});
  store.secondaryBottom = &shotgunRows;

  BuildList(engine, store, rifleRows, *store.weaponModelsP, WeaponData::kRifleRows, "OnRifle",
            {&WeaponData::OnRifle1, &WeaponData::OnRifle2, &WeaponData::OnRifle3, &WeaponData::OnRifle4,
             &WeaponData::OnRifle5, &WeaponData::OnRifle6, &WeaponData::OnRifle7},
            {"rifleNames", "riflePower", "riflePrice", "rifleOwned", "rifleLocked", "rifleEquiped", "rifleHightLight",
             "riflesModel"},
            {store.rifleNames, store.riflePower, store.riflePrice, store.rifleOwned, store.rifleLocked,
             store.rifleEquiped, store.rifleHightLight, store.riflesModel},
            false);
  BuildList(engine, store, shotgunRows, *store.weaponModelsSe, WeaponData::kShotgunRows, "OnShotGun",
            {&WeaponData::OnShotGun1, &WeaponData::OnShotGun2, &WeaponData::OnShotGun3, &WeaponData::OnShotGun4,
             &WeaponData::OnShotGun5, &WeaponData::OnShotGun6},
            {"shotGunNames", "shotGunPower", "shotGunPrice", "shotGunOwned", "shotGunLocked", "shotGunEquiped",
             "shotGunHighLight", "ShotGunModels"},
            {store.shotGunNames, store.shotGunPower, store.shotGunPrice, store.shotGunOwned, store.shotGunLocked,
             store.shotGunEquiped, store.shotGunHighLight, store.ShotGunModels},
            true);
}

void BuildDetail(Engine& engine, GameObject& main, WeaponData& store) {
  // Under the picture the weapon's name, kind and power; on the right a row per statistic: its
  // heading, its value, the end of its scale and its bar; the one action at the bottom.
  GameObject& detail = UiObject(engine, "WeaponDetail", &main);
  FillParent(detail);
  const auto text = [&](const char* name, Vector2 min, Vector2 max, int size) {
    Text* label = &MakeLabel(engine, name, &detail);
    label->fontSize = size;
    Span(label->gameObject(), min, max);
    return label;
  };
  store.gunName = text("gunName", {0, 0.5f}, {0.46f, 0.6f}, 30);
  store.gunType = text("gunType", {0, 0.41f}, {0.46f, 0.49f}, 20);
  store.gunType->color = kDimWordsColour;
  store.gunMaxP = &MakeLabel(engine, "gunMaxP", &detail);
  store.gunMaxP->fontSize = 22;
  PlaceAt(store.gunMaxP->gameObject(), {0.27f, 0.355f}, {60, 36});
  CaptionLeftOf(engine, *store.gunMaxP, "Power", 18);
  const auto statistic = [&](const char* name, const char* bar, int index, const char* heading, const char* scale) {
    const float top = 1 - 0.15f * static_cast<float>(index);
    Text* value = &MakeLabel(engine, name, &detail);
    value->fontSize = 20;
    PlaceAt(value->gameObject(), {0.655f, top - 0.07f}, {60, 36});
    CaptionLeftOf(engine, *value, heading, 18);
    if (scale) {
      Text* end = text((std::string(heading) + "Scale").c_str(), {0.7f, top - 0.14f}, {0.8f, top}, 15);
      end->text = scale;
      end->color = kDimWordsColour;
    }
    Image& fill = MakeBar(engine, bar, &detail, {0.81f, top - 0.11f}, {0.99f, top - 0.03f}, kBarColour);
    return std::pair{value, &fill};
  };
  // The damage scale differs between rifles and shotguns: each category's pictures carry theirs.
  std::tie(store.gunDamage, store.gunDamageBar) = statistic("gunDamage", "gunDamageBar", 0, "Damage", nullptr);
  std::tie(store.gunRange, store.gunRangeBar) = statistic("gunRange", "gunRangeBar", 1, "Range", "of 120");
  std::tie(store.gunAccuracy, store.gunAccuracyBar) =
      statistic("gunAccuracy", "gunAccuracyBar", 2, "Accuracy", "of 120");
  std::tie(store.gunAmmo, store.gunAmmoBar) = statistic("gunAmmo", "gunAmmoBar", 3, "Ammo", "of 100");
  // No statistic of the catalogue drives the mobility text and bar, so they stay out of sight.
  store.gunMobility = text("gunMobility", {0.61f, 0.26f}, {0.7f, 0.4f}, 20);
  store.gunMobility->gameObject().SetActive(false);
  store.gunMobilityBar = &UiObject(engine, "gunMobilityBar", &detail).AddComponent<Image>();
  store.gunMobilityBar->type = ImageType::Filled;
  Span(store.gunMobilityBar->gameObject(), {0.81f, 0.29f}, {0.99f, 0.37f});
  store.gunMobilityBar->gameObject().SetActive(false);
  // The price stands on the buy button, the one place it matters.
  GameObject& buy = FieldButton(engine, "buy", &detail, store, "OnBuyWeapon", &WeaponData::OnBuyWeapon).gameObject();
  PlaceAt(buy, {0.74f, 0.12f}, {320, 64});
  Span(Caption(engine, buy, "Buy for", 22).gameObject(), {0, 0}, {0.42f, 1});
  store.gunPrice = &MakeLabel(engine, "gunPrice", &buy);
  store.gunPrice->fontSize = 24;
  Span(store.gunPrice->gameObject(), {0.42f, 0}, {0.72f, 1});
  Text& unit = MakeLabel(engine, "PriceUnit", &buy, "Gold");
  unit.fontSize = 22;
  Span(unit.gameObject(), {0.72f, 0}, {0.95f, 1});
  store.buy = &buy;
  const auto action = [&](GameObject& object, const char* words) {
    PlaceAt(object, {0.74f, 0.12f}, {320, 64});
    Caption(engine, object, words);
    return &object;
  };
  store.equip = action(FieldButton(engine, "equip", &detail, store, "OnEquip", &WeaponData::OnEquip).gameObject(), "Equip");
  store.equiped = action(Marker(engine, "equiped", &detail, false), "Equipped");
}

void BuildPopups(Engine& engine, GameObject& root, WeaponData& store, UpdateGold& labels) {
  // The confirmation and the offer hold the store behind them until answered, each on a card.
  GameObject& permission = BlockingPanel(engine, "permissionPanel", &root, false);
  store.permissionPanel = &permission;
  GameObject& card = MakeCard(engine, permission, {0.25f, 0.28f}, {0.75f, 0.72f});
  store.permissionText = &MakeLabel(engine, "permissionText", &card);
  PlaceAt(store.permissionText->gameObject(), {0.5f, 0.78f}, {600, 50});
  // What the player has to pay with, beside what is asked.
  labels.weaponGold = &MakeLabel(engine, "weaponGold", &card, "0");
  PlaceAt(labels.weaponGold->gameObject(), {0.58f, 0.55f}, {110, 40});
  CaptionLeftOf(engine, *labels.weaponGold, "Your gold");
  const auto answer = [&](GameObject& panel, const char* handler, void (WeaponData::*method)(), Vector2 at,
                          const char* words) {
    GameObject& object = HandlerButton(engine, &panel, store, "WeaponData", handler, method).gameObject();
    PlaceAt(object, at, kDialogButton);
    Caption(engine, object, words);
  };
  answer(card, "OnYesPermission", &WeaponData::OnYesPermission, {0.3f, 0.22f}, "Yes");
  answer(card, "OnNoPermission", &WeaponData::OnNoPermission, {0.7f, 0.22f}, "No");
  GameObject& offer = BlockingPanel(engine, "unlockWeapon", &root, false);
  store.unlockWeapon = &offer;
  GameObject& offerCard = MakeCard(engine, offer, {0.28f, 0.3f}, {0.72f, 0.7f});
  Title(engine, offerCard, "Unlock every weapon");
  answer(offerCard, "OnCrossInAPP", &WeaponData::OnCrossInAPP, {0.5f, 0.25f}, "Close");
}

void BuildGoldLabels(Engine& engine, MainMenuUI& menu, UpdateGold& labels) {
  // Each panel's gold at its top left, after its caption. The weapon store and the rewards store
  // show the gold there with labels of their own, so theirs go on their popups.
  const auto gold = [&](const char* name, GameObject* panel, Vector2 at) {
    Text* label = &MakeLabel(engine, name, panel, "0");
    GoldPurse(engine, *label, at);
    return label;
  };
  labels.mainGold = gold("mainGold", menu.MainPanel1.get(), {0.11f, 0.92f});
  labels.levelGold = gold("levelGold", menu.LevelPanel.get(), {0.26f, 0.92f});
  labels.modeGold = gold("modeGold", menu.ModeSelectionPanel.get(), {0.26f, 0.92f});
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

UpdateGold& BuildWeaponStore(Engine& engine, MainMenuUI& menu) {
  WeaponData& store = engine.CreateObject("WeaponData").AddComponent<WeaponData>();
  UpdateGold& labels = engine.CreateObject("UpdateGold").AddComponent<UpdateGold>();
  menu.weaponStore = &store;
  store.updater = &labels;
  store.cam = menu.MainCamera;
  store.clickSound = menu.clickSound;

  // The shop panel is the store's own panel: the menu opens it, the store's back button closes it.
  GameObject& shop = *menu.shopPanel;
  store.weaponBuy = &shop;
  shop.AddAlias("weaponBuy");
  Title(engine, shop, "Weapon store");
  store.goldCount = &MakeLabel(engine, "goldCount", &shop, "0");
  GoldPurse(engine, *store.goldCount);
  GameObject& main = UiObject(engine, "weaponsMain", &shop);
  Span(main, {0.45f, 0.16f}, {0.98f, 0.74f});
  store.weaponsMain = &main;
  BuildTabs(engine, shop, store);
  BuildLists(engine, shop, main, store);
  BuildDetail(engine, main, store);
  GameObject& back = HandlerButton(engine, &shop, store, "WeaponData", "OnBack", &WeaponData::OnBack).gameObject();
  PlaceAt(back, kBackCorner, kBackButton);
  Caption(engine, back, "Back");

  BuildGoldLabels(engine, menu, labels);
  BuildTutorial(engine, menu, store);
  // On the menu's canvas after every screen, so the popups cover all of the store, its back
  // button and the armory strip included.
  BuildPopups(engine, *shop.parent(), store, labels);
  return labels;
}

}  // namespace ms::scenes::menu
