// The menu's gold labels follow the gold as it changes, whoever writes it: each shows the new
// value at once, with no frame run in between, and none of them reads the store every frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WeaponStoreScene.h"
#include "economy/EnergyTimer.h"
#include "economy/UpdateGold.h"
#include "economy/WeaponController.h"
#include "foundation/Progress.h"

namespace ms::testing_support {
namespace {

class GoldLabelsTest : public WeaponStoreScene {
 protected:
  // Shows every panel that carries a gold label and lets each start.
  GoldLabelsTest() {
    for (Component* panel : std::initializer_list<Component*>{engine.FindObjectOfType<WeaponController>(true),
                                                             engine.FindObjectOfType<EnergyTimer>(true)})
      for (GameObject* object = &panel->gameObject(); object; object = object->parent()) object->SetActive(true);
    engine.Step();
  }
  std::string Shown(const Ref<Text>& label) { return label ? label->text : "(no label)"; }
};

TEST_F(GoldLabelsTest, EveryGoldLabelShowsAChangeAtOnce) {
  UpdateGold& menuLabels = *engine.FindObjectOfType<UpdateGold>(true);
  WeaponController& armory = *engine.FindObjectOfType<WeaponController>(true);
  EnergyTimer& strip = *engine.FindObjectOfType<EnergyTimer>(true);
  const struct {
    const char* label;
    std::function<std::string()> text;
  } labels[] = {
      {"UpdateGold.mainGold", [&] { return Shown(menuLabels.mainGold); }},
      {"UpdateGold.weaponGold", [&] { return Shown(menuLabels.weaponGold); }},
      {"WeaponData.goldCount", [&] { return Shown(store().goldCount); }},
      {"WeaponController.gold", [&] { return Shown(armory.gold); }},
      {"EnergyTimer.goldCount", [&] { return Shown(strip.goldCount); }},
  };
  const struct {
    const char* write;
    std::function<void()> change;
    const char* shown;
  } writes[] = {
      {"the progress model", [&] { Progress(prefs()).AddGold(1234 - Progress(prefs()).Gold()); }, "1234"},
      {"a raw store write", [&] { prefs().SetInt(prefkeys::Gold, 77); }, "77"},
      {"the erase of every key", [&] { prefs().DeleteAll(); }, "0"},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.write);
    w.change();
    for (const auto& l : labels) EXPECT_EQ(l.text(), w.shown) << l.label;
  }
}

TEST_F(GoldLabelsTest, TheArmoryAndTheStripFollowTheirOtherCurrenciesToo) {
  WeaponController& armory = *engine.FindObjectOfType<WeaponController>(true);
  EnergyTimer& strip = *engine.FindObjectOfType<EnergyTimer>(true);
  prefs().SetInt(prefkeys::Cash, 3000);
  prefs().SetInt(prefkeys::Energy, 12);
  EXPECT_EQ(Shown(armory.cash), "3000");
  EXPECT_EQ(Shown(strip.cashCount), "3000");
  EXPECT_EQ(Shown(strip.energyCount), "12");
}

}  // namespace
}  // namespace ms::testing_support
