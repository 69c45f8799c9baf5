// The armory panel of the main menu: rifle, sniper and package tabs, a row of buy, upgrade and
// equip buttons per weapon, the currency and reward panels, and the upgrade panel's preview. The
// main screen's armory strip opens it.
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTable.h"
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
const char* const kKindNames[] = {"Assault rifle", "Sniper rifle"};
constexpr Vector2 kTabButton{190, 56};
constexpr Vector2 kCornerButton{180, 52};

// A button at its place in its parent, with its words.
GameObject& Placed(Engine& engine, GameObject& object, Vector2 at, Vector2 size, const std::string& words) {
  PlaceAt(object, at, size);
  Caption(engine, object, words);
  return object;
}

// One part of a row, between two fractions of its width.
void Column(GameObject& object, float from, float to) { Span(object, {from, 0.1f}, {to, 0.9f}); }

// What a weapon costs, as its buy button and its preview say it ("1500 cash").
std::string PriceOf(Engine& engine, int code) {
  for (const W::ForSale& weapon : W::Table())
    if (weapon.code == code)
      return std::to_string(EconomyTable::Of(engine).armoryPrices[static_cast<std::size_t>(code)]) + " " +
             std::string(weapon.currency);
  return {};
}

// One kind's tab content: per weapon its name, its equip button and marker, and from weapon 2 on
// its buy button with the price and its upgrade button; weapon 1's upgrade button has no field
// and goes by its handler.
void BuildKind(Engine& engine, GameObject& tab, W& armory, bool sniper, const KindHandlers& handlers, KindRefs refs) {
  const std::string kind = sniper ? "sniper" : "rifle";
  const std::string handlerKind = kHandlerNames[sniper ? 1 : 0];
  const auto button = [&](const std::string& name, GameObject* parent, const std::string& handler, Handler method) {
    return &MakeButton(engine, name, parent, "WeaponController." + handler, BindHandler(&armory, method)).gameObject();
  };
  // A row per weapon from the top: its name and kind, then buy (or that it is the starting
  // weapon), upgrade and equip side by side; the equipped marker stands where the equip button does.
  const float rowHeight = 1.0f / W::kWeaponsPerKind;
  for (int n = 1; n <= W::kWeaponsPerKind; ++n) {
    GameObject& row = UiObject(engine, handlerKind + std::to_string(n), &tab);
    const float top = 1 - rowHeight * static_cast<float>(n - 1);
    Span(row, {0, top - rowHeight}, {1, top});
    Column(Caption(engine, row, handlerKind + " " + std::to_string(n)).gameObject(), 0, 0.16f);
    Text& kindName = MakeLabel(engine, "Kind", &row, kKindNames[sniper ? 1 : 0]);
    kindName.fontSize = 18;
    kindName.color = kDimWordsColour;
    Column(kindName.gameObject(), 0.16f, 0.34f);
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject* equip = button(Indexed(kind + "Equip", n - 1), &row, "OnEquip" + handlerKind + std::to_string(n),
                               handlers.equip[i]);
    Column(*equip, 0.8f, 0.99f);
    Caption(engine, *equip, "Equip");
    equip->SetActive(n == 1);
    refs.equip.emplace_back(equip);
    GameObject& equiped = Panel(engine, Indexed(kind + "Equiped", n - 1), &row, false);
    MakeOpaque(equiped, kAccentColour);
    Column(equiped, 0.8f, 0.99f);
    Caption(engine, equiped, "Equipped").color = kOnAccentColour;
    refs.equiped.emplace_back(&equiped);
    const std::string upgradeHandler = handlerKind + std::to_string(n) + "Upgrade";
    if (n == 1) {
      Text& owned = MakeLabel(engine, "StartingWeapon", &row, "Always yours");
      owned.fontSize = 20;
      owned.color = kDimWordsColour;
      Column(owned.gameObject(), 0.36f, 0.6f);
      GameObject* upgrade = button(upgradeHandler, &row, upgradeHandler, handlers.upgrade[i]);
      Column(*upgrade, 0.62f, 0.78f);
      Caption(engine, *upgrade, "Upgrade");
      continue;
    }
    GameObject* buy =
        button(Indexed(kind + "Buy", n - 2), &row, handlerKind + std::to_string(n) + "Buy", handlers.buy[i - 1]);
    Column(*buy, 0.36f, 0.6f);
    Caption(engine, *buy, "Buy for " + PriceOf(engine, sniper ? n + W::kFirstSniperCode - 1 : n), 22);
    refs.buy.emplace_back(buy);
    GameObject* upgrade = button(Indexed(kind + "Upgrade", n - 2), &row, upgradeHandler, handlers.upgrade[i]);
    Column(*upgrade, 0.62f, 0.78f);
    Caption(engine, *upgrade, "Upgrade");
    upgrade->SetActive(false);
    refs.upgrade.emplace_back(upgrade);
  }
}

// A package's card: what it holds over the button that buys it.
void BuildPackage(Engine& engine, GameObject& packages, W& armory, const char* handler, Handler method, float x,
                  const char* name, const char* weapons, const EconomyTable::ArmoryPackage& package) {
  const int counters = package.supplies, price = package.price;
  GameObject& card = UiObject(engine, std::string(name) + "Card", &packages);
  Span(card, {x - 0.2f, 0.08f}, {x + 0.2f, 0.95f});
  card.AddComponent<Image>().color = kCardColour;
  Span(Caption(engine, card, name, 28).gameObject(), {0, 0.8f}, {1, 0.97f});
  const auto line = [&](const char* lineName, const std::string& words, float from, float to) {
    Text& text = MakeLabel(engine, lineName, &card, words);
    text.fontSize = 20;
    text.color = kDimWordsColour;
    Span(text.gameObject(), {0.05f, from}, {0.95f, to});
  };
  line("Weapons", weapons, 0.64f, 0.78f);
  line("Grenades", "+" + std::to_string(counters) + " grenades", 0.5f, 0.64f);
  line("Health", "+" + std::to_string(counters) + " health packs", 0.36f, 0.5f);
  Placed(engine, HandlerButton(engine, &card, armory, "WeaponController", handler, method).gameObject(), {0.5f, 0.17f},
         {300, 64}, "Buy for " + std::to_string(price) + " gold");
}

void BuildTabs(Engine& engine, GameObject& panel, W& armory) {
  Title(engine, panel, "Armory");
  // The tabs in a row under the title, each tab's content below them; a tab's pressed look lies
  // over its button and is the lit one.
  const auto tab = [&](const char* content, const char* pressed, const char* handler, Handler method, bool shown,
                       float x, const char* words, Ref<GameObject>& contentRef, Ref<GameObject>& pressedRef) {
    GameObject& button = HandlerButton(engine, &panel, armory, "WeaponController", handler, method).gameObject();
    Placed(engine, button, {x, 0.8f}, kTabButton, words);
    pressedRef = &Panel(engine, pressed, &button, shown);
    MakeOpaque(*pressedRef, kAccentColour);
    Caption(engine, *pressedRef, words).color = kOnAccentColour;
    contentRef = &UiObject(engine, content, &panel);
    Span(*contentRef, {0.03f, 0.17f}, {0.97f, 0.72f});
    contentRef->SetActive(shown);
  };
  tab("rifles", "rifles2", "OnRifle", &W::OnRifle, true, 0.3f, "Rifles", armory.rifles, armory.rifles2);
  tab("snipers", "sniper2", "OnSniper", &W::OnSniper, false, 0.5f, "Snipers", armory.snipers, armory.sniper2);
  tab("packages", "packages2", "OnPackages", &W::OnPackages, false, 0.7f, "Packages", armory.packages,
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
  BuildPackage(engine, *armory.packages, armory, "FresherPackage", &W::FresherPackage, 0.28f, "Fresher package",
               "Rifle 2 and Sniper 2", EconomyTable::Of(engine).fresherPackage);
  BuildPackage(engine, *armory.packages, armory, "LuxuryPackage", &W::LuxuryPackage, 0.72f, "Luxury package",
               "Rifle 5 and Sniper 5", EconomyTable::Of(engine).luxuryPackage);
}

void BuildPanels(Engine& engine, GameObject& panel, W& armory) {
  // The purses along the bottom, each after its caption and before its buy button; back top left.
  armory.cash = &MakeLabel(engine, "cash", &panel, "0");
  PlaceAt(armory.cash->gameObject(), {0.15f, 0.1f}, {110, 44});
  CaptionLeftOf(engine, *armory.cash, "Cash");
  armory.gold = &MakeLabel(engine, "gold", &panel, "0");
  PlaceAt(armory.gold->gameObject(), {0.45f, 0.1f}, {110, 44});
  CaptionLeftOf(engine, *armory.gold, "Gold");
  const auto button = [&](const char* handler, Handler method, Vector2 at, Vector2 size, const char* words) {
    Placed(engine, HandlerButton(engine, &panel, armory, "WeaponController", handler, method).gameObject(), at, size,
           words);
  };
  button("OnCashBuy", &W::OnCashBuy, {0.28f, 0.1f}, kCornerButton, "Get cash");
  button("OnGoldBuy", &W::OnGoldBuy, {0.58f, 0.1f}, kCornerButton, "Get gold");
  button("OnEnergy", &W::OnEnergy, {0.82f, 0.1f}, kCornerButton, "Energy");
  button("OnBackBuy", &W::OnBackBuy, kBackCorner, kCornerButton, "Back");
  // The purchase panels: a strip right of the tabs that says what is offered, clear of every button.
  const auto purchase = [&](const char* name, const char* words) {
    GameObject& shown = Panel(engine, name, &panel, false);
    MakeOpaque(shown);
    Span(shown, {0.8f, 0.77f}, {0.99f, 0.83f});
    Caption(engine, shown, words, 18);
    return &shown;
  };
  armory.cashPanel = purchase("cashPanel", "Get more cash below");
  armory.goldPanel = purchase("goldPanel", "Get more gold below");
  armory.energyPanel = purchase("energyPanel", "Refill your energy below");
  armory.particles = &Panel(engine, "particles", &panel, false);
  // The package's reward holds the armory until it is collected.
  GameObject& rewarded = BlockingPanel(engine, "rewardedPanel", &panel, false);
  armory.rewardedPanel = &rewarded;
  GameObject& card = MakeCard(engine, rewarded, {0.28f, 0.26f}, {0.72f, 0.74f});
  Title(engine, card, "Package unlocked");
  armory.fresher = &MakeLabel(engine, "fresher", &card, "Fresher package").gameObject();
  PlaceAt(*armory.fresher, {0.5f, 0.6f}, {480, 50});
  armory.elite = &MakeLabel(engine, "elite", &card, "Elite package").gameObject();
  PlaceAt(*armory.elite, {0.5f, 0.6f}, {480, 50});
  Placed(engine, HandlerButton(engine, &card, armory, "WeaponController", "BigCollection", &W::BigCollection).gameObject(),
         {0.5f, 0.25f}, {300, 64}, "Collect");
}

// The upgrade panel shows the weapon whose upgrade was opened: its picture, name, kind and what it
// costs. The armory's two references to it (the one its upgrade buttons open and the one its back
// button closes) are this one panel, so it opens again after a back.
void BuildUpgradePanel(Engine& engine, GameObject* root, W& armory) {
  GameObject& upgrade = Panel(engine, "RupgradePanel", root, false);
  armory.RupgradePanel = &upgrade;
  armory.weaponUpgrade = &upgrade;
  upgrade.AddAlias("weaponUpgrade");
  WeaponSelection& preview = upgrade.AddComponent<WeaponSelection>();
  Title(engine, upgrade, "Upgrade");
  // One preview per weapon on a card in the middle; the preview shows the one opened. The rifles
  // come first, then the snipers, as the upgrade buttons number them. All start hidden, so none
  // shows before the preview has picked one.
  for (int i = 0; i < kPreviewWeapons; ++i) {
    const int kindIndex = i / W::kWeaponsPerKind, number = i % W::kWeaponsPerKind + 1;
    GameObject& weapon = UiObject(engine, Indexed("weapons", i), &upgrade);
    Span(weapon, {0.25f, 0.14f}, {0.75f, 0.8f});
    weapon.AddComponent<Image>().color = kCardColour;
    GameObject& picture = UiObject(engine, "Picture", &weapon);
    Span(picture, {0.1f, 0.45f}, {0.9f, 0.98f});
    GunPicture(engine, picture, number, kindIndex == 1);
    const auto line = [&](const char* name, const std::string& words, float from, float to, int size) {
      Text& text = MakeLabel(engine, name, &weapon, words);
      text.fontSize = size;
      Span(text.gameObject(), {0.05f, from}, {0.95f, to});
      return &text;
    };
    line("Name", std::string(kHandlerNames[kindIndex]) + " " + std::to_string(number), 0.32f, 0.45f, 32);
    line("Kind", kKindNames[kindIndex], 0.22f, 0.32f, 20)->color = kDimWordsColour;
    const std::string cost = number == 1 ? "Always yours" : "Price: " + PriceOf(engine, i + 1);
    line("Cost", cost, 0.08f, 0.2f, 22)->color = kAccentColour;
    weapon.SetActive(false);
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
  armory.bonusSound = std::make_shared<AudioClip>(AudioClip{"bonusSound"});
  armory.missionSelection = menu.ModeSelectionPanel;
  armory.main1 = menu.MainPanel1;
  armory.main2 = menu.MainPanel2;
  menu.ModeSelectionPanel->AddAlias("missionSelection");
  menu.MainPanel1->AddAlias("main1");
  menu.MainPanel2->AddAlias("main2");
  // The middle of the main screen's bottom row, which stays clear on the weapon store too.
  PlaceAt(strip, {0.5f, 0.1f}, {260, 52});
  armory.mainS = &strip;
  GameObject& open = HandlerButton(engine, &strip, armory, "WeaponController", "OnArmory", &W::OnArmory).gameObject();
  FillParent(open);
  Caption(engine, open, "Armory");

  BuildTabs(engine, panel, armory);
  BuildPanels(engine, panel, armory);
  BuildUpgradePanel(engine, root, armory);
}

}  // namespace ms::scenes::menu
