// The armory panel of the main menu: rifle, sniper and package tabs, a row of buy, upgrade and
// equip buttons per weapon, the currency and reward panels, and the upgrade panel's preview. The
// main screen's armory strip opens it.
#include <memory>
#include <string>
#include <vector>

#include "economy/WeaponController.h"
#include "economy/WeaponSelection.h"
#include "menus/MainMenuUI.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

namespace {
using W = WeaponController;
using Handler = void (W::*)();

constexpr int kPreviewWeapons = 2 * W::kWeaponsPerKind;

struct KindHandlers {
  std::vector<Handler> buy;      // weapons 2 to 5
  std::vector<Handler> upgrade;  // weapons 1 to 5
  std::vector<Handler> equip;    // weapons 1 to 5
};

struct KindRefs {
  std::vector<Ref<GameObject>>& buy;
  std::vector<Ref<GameObject>>& upgrade;
  std::vector<Ref<GameObject>>& equip;
  std::vector<Ref<GameObject>>& equiped;
};

const char* const kHandlerNames[] = {"Rifle", "Sniper"};
constexpr Vector2 kTabButton{190, 56};
constexpr Vector2 kBackCorner{0.09f, 0.92f};
constexpr Vector2 kCornerButton{180, 52};

// A button at its place in its parent, with its words.
GameObject& Placed(Engine& engine, GameObject& object, Vector2 at, Vector2 size, const char* words) {
  PlaceAt(object, at, size);
  Caption(engine, object, words);
  return object;
}

// One part of a row, between two fractions of its width.
void Column(GameObject& object, float from, float to) { Span(object, {from, 0.1f}, {to, 0.9f}); }

// One kind's tab content: per weapon its equip button and marker, and from weapon 2 on its buy and
// upgrade buttons; weapon 1's upgrade button has no field and goes by its handler.
void BuildKind(Engine& engine, GameObject& tab, W& armory, bool sniper, const KindHandlers& handlers, KindRefs refs) {
  const std::string kind = sniper ? "sniper" : "rifle";
  const std::string handlerKind = kHandlerNames[sniper ? 1 : 0];
  const auto button = [&](const std::string& name, GameObject* parent, const std::string& handler, Handler method) {
    return &MakeButton(engine, name, parent, "WeaponController." + handler, BindHandler(&armory, method)).gameObject();
  };
  // A row per weapon from the top: its name, then buy, upgrade and equip side by side; the
  // equipped marker stands where the equip button does.
  const float rowHeight = 1.0f / W::kWeaponsPerKind;
  for (int n = 1; n <= W::kWeaponsPerKind; ++n) {
    GameObject& row = UiObject(engine, handlerKind + std::to_string(n), &tab);
    const float top = 1 - rowHeight * static_cast<float>(n - 1);
    Span(row, {0, top - rowHeight}, {1, top});
    Column(Caption(engine, row, handlerKind + " " + std::to_string(n)).gameObject(), 0, 0.3f);
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject* equip = button(Indexed(kind + "Equip", n - 1), &row, "OnEquip" + handlerKind + std::to_string(n),
                               handlers.equip[i]);
    Column(*equip, 0.76f, 0.98f);
    Caption(engine, *equip, "Equip");
    equip->SetActive(n == 1);
    refs.equip.emplace_back(equip);
    GameObject& equiped = Panel(engine, Indexed(kind + "Equiped", n - 1), &row, false);
    Column(equiped, 0.76f, 0.98f);
    Caption(engine, equiped, "Equipped");
    refs.equiped.emplace_back(&equiped);
    const std::string upgradeHandler = handlerKind + std::to_string(n) + "Upgrade";
    if (n == 1) {
      GameObject* upgrade = button(upgradeHandler, &row, upgradeHandler, handlers.upgrade[i]);
      Column(*upgrade, 0.54f, 0.74f);
      Caption(engine, *upgrade, "Upgrade");
      continue;
    }
    GameObject* buy =
        button(Indexed(kind + "Buy", n - 2), &row, handlerKind + std::to_string(n) + "Buy", handlers.buy[i - 1]);
    Column(*buy, 0.32f, 0.52f);
    Caption(engine, *buy, "Buy");
    refs.buy.emplace_back(buy);
    GameObject* upgrade = button(Indexed(kind + "Upgrade", n - 2), &row, upgradeHandler, handlers.upgrade[i]);
    Column(*upgrade, 0.54f, 0.74f);
    Caption(engine, *upgrade, "Upgrade");
    upgrade->SetActive(false);
    refs.upgrade.emplace_back(upgrade);
  }
}

void BuildTabs(Engine& engine, GameObject& panel, W& armory) {
  Title(engine, panel, "Armory");
  // The tabs in a row under the title, each tab's content below them; a tab's pressed look lies
  // over its button.
  const auto tab = [&](const char* content, const char* pressed, const char* handler, Handler method, bool shown,
                       float x, const char* words, Ref<GameObject>& contentRef, Ref<GameObject>& pressedRef) {
    GameObject& button = HandlerButton(engine, &panel, armory, "WeaponController", handler, method).gameObject();
    Placed(engine, button, {x, 0.8f}, kTabButton, words);
    pressedRef = &Panel(engine, pressed, &button, shown);
    contentRef = &UiObject(engine, content, &panel);
    // Clear of the cross promotion's column on the right, which can stay up over the armory.
    Span(*contentRef, {0.03f, 0.13f}, {0.74f, 0.72f});
    contentRef->SetActive(shown);
  };
  tab("rifles", "rifles2", "OnRifle", &W::OnRifle, true, 0.2f, "Rifles", armory.rifles, armory.rifles2);
  tab("snipers", "sniper2", "OnSniper", &W::OnSniper, false, 0.38f, "Snipers", armory.snipers, armory.sniper2);
  tab("packages", "packages2", "OnPackages", &W::OnPackages, false, 0.56f, "Packages", armory.packages,
      armory.packages2);

  BuildKind(engine, *armory.rifles, armory, false,
            {{&W::Rifle2Buy, &W::Rifle3Buy, &W::Rifle4Buy, &W::Rifle5Buy},
             {&W::Rifle1Upgrade, &W::Rifle2Upgrade, &W::Rifle3Upgrade, &W::Rifle4Upgrade, &W::Rifle5Upgrade},
             {&W::OnEquipRifle1, &W::OnEquipRifle2, &W::OnEquipRifle3, &W::OnEquipRifle4, &W::OnEquipRifle5}},
            {armory.rifleBuy, armory.rifleUpgrade, armory.rifleEquip, armory.rifleEquiped});
  BuildKind(engine, *armory.snipers, armory, true,
            {{&W::Sniper2Buy, &W::Sniper3Buy, &W::Sniper4Buy, &W::Sniper5Buy},
             {&W::Sniper1Upgrade, &W::Sniper2Upgrade, &W::Sniper3Upgrade, &W::Sniper4Upgrade, &W::Sniper5Upgrade},
             {&W::OnEquipSniper1, &W::OnEquipSniper2, &W::OnEquipSniper3, &W::OnEquipSniper4, &W::OnEquipSniper5}},
            {armory.sniperBuy, armory.sniperUpgrade, armory.sniperEquip, armory.sniperEquiped});
  Placed(engine,
         HandlerButton(engine, armory.packages.get(), armory, "WeaponController", "FresherPackage", &W::FresherPackage)
             .gameObject(),
         {0.28f, 0.5f}, {300, 130}, "Fresher package");
  Placed(engine,
         HandlerButton(engine, armory.packages.get(), armory, "WeaponController", "LuxuryPackage", &W::LuxuryPackage)
             .gameObject(),
         {0.72f, 0.5f}, {300, 130}, "Luxury package");
}

void BuildPanels(Engine& engine, GameObject& panel, W& armory) {
  // The purses along the bottom, each with its buy button; back top left.
  armory.cash = &MakeLabel(engine, "cash", &panel, "0");
  PlaceAt(armory.cash->gameObject(), {0.1f, 0.06f}, {160, 44});
  armory.gold = &MakeLabel(engine, "gold", &panel, "0");
  PlaceAt(armory.gold->gameObject(), {0.4f, 0.06f}, {160, 44});
  const auto button = [&](const char* handler, Handler method, Vector2 at, Vector2 size, const char* words) {
    Placed(engine, HandlerButton(engine, &panel, armory, "WeaponController", handler, method).gameObject(), at, size,
           words);
  };
  button("OnCashBuy", &W::OnCashBuy, {0.24f, 0.06f}, kCornerButton, "Get cash");
  button("OnGoldBuy", &W::OnGoldBuy, {0.54f, 0.06f}, kCornerButton, "Get gold");
  button("OnEnergy", &W::OnEnergy, {0.76f, 0.06f}, kCornerButton, "Energy");
  button("OnBackBuy", &W::OnBackBuy, kBackCorner, kCornerButton, "Back");
  // The purchase panels: a strip beside the tabs that says what is offered, clear of every button.
  const auto purchase = [&](const char* name, const char* words) {
    GameObject& shown = Panel(engine, name, &panel, false);
    Span(shown, {0.66f, 0.78f}, {0.98f, 0.86f});
    Caption(engine, shown, words, 22);
    return &shown;
  };
  armory.cashPanel = purchase("cashPanel", "Get more cash below");
  armory.goldPanel = purchase("goldPanel", "Get more gold below");
  armory.energyPanel = purchase("energyPanel", "Refill your energy below");
  armory.particles = &Panel(engine, "particles", &panel, false);
  // The package's reward holds the armory until it is collected.
  GameObject& rewarded = BlockingPanel(engine, "rewardedPanel", &panel, false);
  armory.rewardedPanel = &rewarded;
  Title(engine, rewarded, "Package unlocked");
  armory.fresher = &MakeLabel(engine, "fresher", &rewarded, "Fresher package").gameObject();
  PlaceAt(*armory.fresher, {0.5f, 0.6f}, {600, 60});
  armory.elite = &MakeLabel(engine, "elite", &rewarded, "Elite package").gameObject();
  PlaceAt(*armory.elite, {0.5f, 0.5f}, {600, 60});
  Placed(engine, HandlerButton(engine, &rewarded, armory, "WeaponController", "BigCollection", &W::BigCollection).gameObject(),
         {0.5f, 0.3f}, {300, 64}, "Collect");
}

// The upgrade panel previews the weapon whose upgrade was opened. The armory's two references to
// it (the one its upgrade buttons open and the one its back button closes) are this one panel, so
// it opens again after a back.
void BuildUpgradePanel(Engine& engine, GameObject* root, W& armory) {
  GameObject& upgrade = Panel(engine, "RupgradePanel", root, false);
  armory.RupgradePanel = &upgrade;
  armory.weaponUpgrade = &upgrade;
  WeaponSelection& preview = upgrade.AddComponent<WeaponSelection>();
  Title(engine, upgrade, "Upgrade");
  // The previews stand in one place over the middle, each named; one shows at a time. The rifles
  // come first, then the snipers, as the upgrade buttons number them.
  for (int i = 0; i < kPreviewWeapons; ++i) {
    GameObject& weapon = UiObject(engine, Indexed("weapons", i), &upgrade);
    Span(weapon, {0.2f, 0.2f}, {0.8f, 0.8f});
    Caption(engine, weapon,
            std::string(kHandlerNames[i / W::kWeaponsPerKind]) + " " + std::to_string(i % W::kWeaponsPerKind + 1), 40);
    preview.weapons.emplace_back(&weapon);
  }
  Placed(engine, HandlerButton(engine, &upgrade, armory, "WeaponController", "OnBackUpgrade", &W::OnBackUpgrade).gameObject(),
         kBackCorner, kCornerButton, "Back");
}
}  // namespace

void BuildArmory(Engine& engine, MainMenuUI& menu, GameObject& strip) {
  GameObject* root = menu.MainPanel1->parent();
  GameObject& panel = Panel(engine, "weaponBuyPanel", root, false);
  W& armory = panel.AddComponent<W>();
  armory.weaponBuyPanel = &panel;
  armory.clickSound = menu.clickSound;
  armory.bonusSound = std::make_shared<AudioClip>(AudioClip{"bonus"});
  armory.missionSelection = menu.ModeSelectionPanel;
  armory.main1 = menu.MainPanel1;
  armory.main2 = menu.MainPanel2;
  // The middle of the main screen's bottom row, which stays clear on the weapon store too.
  PlaceAt(strip, {0.5f, 0.08f}, {260, 52});
  armory.mainS = &strip;
  GameObject& open = HandlerButton(engine, &strip, armory, "WeaponController", "OnArmory", &W::OnArmory).gameObject();
  FillParent(open);
  Caption(engine, open, "Armory");

  BuildTabs(engine, panel, armory);
  BuildPanels(engine, panel, armory);
  BuildUpgradePanel(engine, root, armory);
}

}  // namespace ms::scenes::menu
