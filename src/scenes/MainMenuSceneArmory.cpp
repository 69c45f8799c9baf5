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

namespace ms::scenes::menu {

namespace {
using gameplay::MakeButton;
using gameplay::MakeLabel;
using gameplay::UiObject;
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

// One kind's tab content: per weapon its equip button and marker, and from weapon 2 on its buy and
// upgrade buttons; weapon 1's upgrade button has no field and goes by its handler.
void BuildKind(Engine& engine, GameObject& tab, W& armory, bool sniper, const KindHandlers& handlers, KindRefs refs) {
  const std::string kind = sniper ? "sniper" : "rifle";
  const std::string handlerKind = kHandlerNames[sniper ? 1 : 0];
  const auto button = [&](const std::string& name, GameObject* parent, const std::string& handler, Handler method) {
    return &MakeButton(engine, name, parent, "WeaponController." + handler, BindHandler(&armory, method)).gameObject();
  };
  for (int n = 1; n <= W::kWeaponsPerKind; ++n) {
    GameObject& row = UiObject(engine, handlerKind + std::to_string(n), &tab);
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject* equip = button(Indexed(kind + "Equip", n - 1), &row, "OnEquip" + handlerKind + std::to_string(n),
                               handlers.equip[i]);
    equip->SetActive(n == 1);
    refs.equip.emplace_back(equip);
    refs.equiped.emplace_back(&Panel(engine, Indexed(kind + "Equiped", n - 1), &row, false));
    const std::string upgradeHandler = handlerKind + std::to_string(n) + "Upgrade";
    if (n == 1) {
      button(upgradeHandler, &row, upgradeHandler, handlers.upgrade[i]);
      continue;
    }
    refs.buy.emplace_back(button(Indexed(kind + "Buy", n - 2), &row, handlerKind + std::to_string(n) + "Buy",
                                 handlers.buy[i - 1]));
    GameObject* upgrade = button(Indexed(kind + "Upgrade", n - 2), &row, upgradeHandler, handlers.upgrade[i]);
    upgrade->SetActive(false);
    refs.upgrade.emplace_back(upgrade);
  }
}

void BuildTabs(Engine& engine, GameObject& panel, W& armory) {
  const auto tab = [&](const char* content, const char* pressed, const char* handler, Handler method, bool shown,
                       Ref<GameObject>& contentRef, Ref<GameObject>& pressedRef) {
    GameObject& button = HandlerButton(engine, &panel, armory, "WeaponController", handler, method).gameObject();
    pressedRef = &Panel(engine, pressed, &button, shown);
    contentRef = &UiObject(engine, content, &panel);
    contentRef->SetActive(shown);
  };
  tab("rifles", "rifles2", "OnRifle", &W::OnRifle, true, armory.rifles, armory.rifles2);
  tab("snipers", "sniper2", "OnSniper", &W::OnSniper, false, armory.snipers, armory.sniper2);
  tab("packages", "packages2", "OnPackages", &W::OnPackages, false, armory.packages, armory.packages2);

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
  HandlerButton(engine, armory.packages.get(), armory, "WeaponController", "FresherPackage", &W::FresherPackage);
  HandlerButton(engine, armory.packages.get(), armory, "WeaponController", "LuxuryPackage", &W::LuxuryPackage);
}

void BuildPanels(Engine& engine, GameObject& panel, W& armory) {
  armory.cash = &MakeLabel(engine, "cash", &panel, "0");
  armory.gold = &MakeLabel(engine, "gold", &panel, "0");
  HandlerButton(engine, &panel, armory, "WeaponController", "OnCashBuy", &W::OnCashBuy);
  HandlerButton(engine, &panel, armory, "WeaponController", "OnGoldBuy", &W::OnGoldBuy);
  HandlerButton(engine, &panel, armory, "WeaponController", "OnEnergy", &W::OnEnergy);
  HandlerButton(engine, &panel, armory, "WeaponController", "OnBackBuy", &W::OnBackBuy);
  armory.cashPanel = &Panel(engine, "cashPanel", &panel, false);
  armory.goldPanel = &Panel(engine, "goldPanel", &panel, false);
  armory.energyPanel = &Panel(engine, "energyPanel", &panel, false);
  armory.particles = &Panel(engine, "particles", &panel, false);
  // The package's reward holds the armory until it is collected.
  GameObject& rewarded = BlockingPanel(engine, "rewardedPanel", &panel, false);
  armory.rewardedPanel = &rewarded;
  armory.fresher = &MakeLabel(engine, "fresher", &rewarded, "Fresher package").gameObject();
  armory.elite = &MakeLabel(engine, "elite", &rewarded, "Elite package").gameObject();
  HandlerButton(engine, &rewarded, armory, "WeaponController", "BigCollection", &W::BigCollection);
}

// The upgrade panel previews the weapon whose upgrade was opened. The armory's two references to
// it (the one its upgrade buttons open and the one its back button closes) are this one panel, so
// it opens again after a back.
void BuildUpgradePanel(Engine& engine, GameObject* root, W& armory) {
  GameObject& upgrade = Panel(engine, "RupgradePanel", root, false);
  armory.RupgradePanel = &upgrade;
  armory.weaponUpgrade = &upgrade;
  WeaponSelection& preview = upgrade.AddComponent<WeaponSelection>();
  for (int i = 0; i < kPreviewWeapons; ++i) preview.weapons.emplace_back(&UiObject(engine, Indexed("weapons", i), &upgrade));
  HandlerButton(engine, &upgrade, armory, "WeaponController", "OnBackUpgrade", &W::OnBackUpgrade);
}
}  // namespace

void BuildArmory(Engine& engine, MainMenuUI& menu) {
  GameObject* root = menu.MainPanel1->parent();
  GameObject& panel = Panel(engine, "weaponBuyPanel", root, false);
  W& armory = panel.AddComponent<W>();
  armory.weaponBuyPanel = &panel;
  armory.clickSound = menu.clickSound;
  armory.bonusSound = std::make_shared<AudioClip>(AudioClip{"bonus"});
  armory.missionSelection = menu.ModeSelectionPanel;
  armory.main1 = menu.MainPanel1;
  armory.main2 = menu.MainPanel2;
  GameObject& strip = Panel(engine, "mainS", root, true);
  armory.mainS = &strip;
  HandlerButton(engine, &strip, armory, "WeaponController", "OnArmory", &W::OnArmory);

  BuildTabs(engine, panel, armory);
  BuildPanels(engine, panel, armory);
  BuildUpgradePanel(engine, root, armory);
}

}  // namespace ms::scenes::menu
