#include "app/CombatSounds.h"

#include "app/GameSession.h"
#include "foundation/PrefKeys.h"
#include "kits/TouchAxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

class CombatSoundsTest : public ::testing::Test {
 protected:
  // The effects one look hears.
  std::size_t Heard() {
    std::vector<Effect> heard;
    sounds.Follow(engine, heard);
    return heard.size();
  }

  Engine engine{WithHeadlessHost()};
  CombatSounds sounds;
};

// A weapon whose magazine lost bullets fired; a reload and a weapon first seen are silent.
TEST_F(CombatSoundsTest, EachBulletFiredIsAShot) {
  Weapon& rifle = engine.CreateObject("Rifle").AddComponent<Weapon>();
  EXPECT_EQ(Heard(), 0u) << "a weapon first seen has fired nothing";
  rifle.bulletsLeft -= 1;
  EXPECT_EQ(Heard(), 1u);
  EXPECT_EQ(Heard(), 0u) << "each shot is heard once";
  rifle.bulletsLeft = rifle.bulletsPerMag;
  EXPECT_EQ(Heard(), 0u) << "a reload is no shot";
  rifle.bulletsLeft -= 3;  // a stalled frame
  EXPECT_EQ(Heard(), 1u);

  Weapon& shotgun = engine.CreateObject("Shotgun").AddComponent<Weapon>();
  Heard();
  rifle.bulletsLeft -= 1;
  shotgun.bulletsLeft -= 1;
  EXPECT_EQ(Heard(), 2u) << "two guns, two shots";
}

// A drop in an enemy's or the player's hit points is a hit; a rise is not.
TEST_F(CombatSoundsTest, EachWoundIsAHit) {
  EnemyDamage& enemy = engine.CreateObject("Enemy").AddComponent<EnemyDamage>();
  FPSPlayer& player = engine.CreateObject("Player").AddComponent<FPSPlayer>();
  Heard();
  enemy.hitPoints -= 10;
  EXPECT_EQ(Heard(), 1u);
  player.hitPoints -= 5;
  enemy.hitPoints -= 10;
  std::vector<Effect> heard;
  sounds.Follow(engine, heard);
  EXPECT_EQ(heard, std::vector<Effect>(2, Effect::Hit));
  enemy.hitPoints += 500;  // the game toughens its enemies
  EXPECT_EQ(Heard(), 0u);
}

// A weapon destroyed and another made (perhaps at the same address) starts afresh.
TEST_F(CombatSoundsTest, ANewWeaponStartsAfresh) {
  GameObject& first = engine.CreateObject("Rifle");
  first.AddComponent<Weapon>().bulletsLeft = 30;
  Heard();
  engine.Destroy(&first);
  engine.Step();
  engine.CreateObject("Shotgun").AddComponent<Weapon>().bulletsLeft = 8;
  EXPECT_EQ(Heard(), 0u);
}

// A mission as it runs: walking into the rings with the gun firing by itself, the player's shots,
// the enemies' wounds and the player's own are all heard.
TEST(CombatSoundsMission, AFightIsHeard) {
  GameSession session(SessionOptions{});
  Engine& engine = session.engine();
  engine.prefs().SetInt(prefkeys::LevelCount, 59);
  engine.prefs().SetInt(prefkeys::Fire, 1);
  session.StartScene(3);
  engine.RunSeconds(5);  // past the camera wait
  CombatSounds sounds;
  std::vector<Effect> heard;
  // Four seconds straight into the rings, then turning on the spot to sweep them.
  for (int frame = 0; frame < 900; ++frame) {
    TouchAxes::SetAxis(engine, "Vertical", frame < 120 ? 1.0f : 0.0f);
    TouchAxes::SetAxis(engine, "Mouse X", frame < 120 ? 0.0f : 0.35f);
    engine.Step();
    sounds.Follow(engine, heard);
  }
  TouchAxes::SetAxis(engine, "Vertical", 0);
  TouchAxes::SetAxis(engine, "Mouse X", 0);
  const FPSPlayer* player = engine.FindObjectOfType<FPSPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_GT(std::count(heard.begin(), heard.end(), Effect::Shot), 0);
  EXPECT_GT(std::count(heard.begin(), heard.end(), Effect::Hit), 0);
}

}  // namespace
}  // namespace ms
