// One frame of a firefight: the player with automatic fire on, enemy soldiers around it that turn,
// look and shoot, each with a health bar. Rings of 32, the first 20 units out and each further one
// a unit nearer, so that every enemy stands in range and the near rings hide some of the far;
// past 16 rings they start again from 20 units, turned a little.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "kits/CameraController.h"
#include "kits/EnemyAI.h"
#include "kits/EnemyAttack.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/HealthBar.h"
#include "kits/MouseLook.h"
#include "kits/PlayerMotor.h"
#include "kits/Weapon.h"
#include "kits/WeaponInventory.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

constexpr int kPerRing = 32;

void BuildPlayer(Engine& engine) {
  GameObject& player = engine.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<CapsuleCollider>().center = {0, 1, 0};
  player.AddComponent<FPSPlayer>().hitPoints = 1e9f;  // the fight never ends
  player.AddComponent<PlayerMotor>();
  GameObject& camera = engine.CreateObject("FPSCamera", &player);
  camera.transform().localPosition = {0, 1.6f, 0};
  CameraController& controller = camera.AddComponent<CameraController>();
  controller.mainCamera = &camera.AddComponent<Camera>();
  MouseLook& look = camera.AddComponent<MouseLook>();
  look.playerBody = &player;
  controller.mouseLook = &look;
  GameObject& manager = engine.CreateObject("WeaponManager", &camera);
  WeaponInventory& inventory = manager.AddComponent<WeaponInventory>();
  Weapon& rifle = engine.CreateObject("Rifle", &manager).AddComponent<Weapon>();
  rifle.ammo = 1 << 30;
  inventory.weapons.push_back({true, 30, &rifle});
}

void BuildEnemy(Engine& engine, int i) {
  GameObject& enemy = engine.CreateObject("Enemy" + std::to_string(i));
  const int ring = i / kPerRing;
  const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i % kPerRing) + 0.37f * static_cast<float>(ring)) / kPerRing;
  const float radius = 20.0f - static_cast<float>(ring % 16);
  enemy.transform().localPosition = {radius * std::sin(angle), 0, radius * std::cos(angle)};
  enemy.SetTag("Flesh");
  enemy.AddComponent<CapsuleCollider>().center = {0, 1, 0};
  EnemyDamage& damage = enemy.AddComponent<EnemyDamage>();
  damage.hitPoints = 1e9f;
  GameObject& head = engine.CreateObject("Head", &enemy);
  head.transform().localPosition = {0, 1.8f, 0};
  head.SetTag("Flesh");
  head.AddComponent<SphereCollider>().radius = 0.25f;
  damage.enemiesRig.push_back(&head);
  enemy.AddComponent<EnemyAttack>();
  enemy.AddComponent<EnemyAI>();
  enemy.AddComponent<HealthBar>();
}

void BM_FirefightFrame(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  Weapon::hooks(engine).autoFireQuery = [](Weapon&) { return true; };
  BuildPlayer(engine);
  for (int i = 0; i < state.range(0); ++i) BuildEnemy(engine, i);
  engine.RunFrames(2);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FirefightFrame)->ArgName("enemies")->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Arg(2048);

}  // namespace
}  // namespace ms
