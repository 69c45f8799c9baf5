// Ray casts through a level-sized set of colliders, and the trigger pass of one fixed step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {
namespace {

// A spread of boxes, spheres and capsules, turned every which way, on a 20 x 10 grid.
void PlaceColliders(Engine& engine, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject& o = engine.CreateObject("Prop" + std::to_string(i));
    o.transform().localPosition = {static_cast<float>(i % 20) * 4 - 40, static_cast<float>(i / 20) * 3 - 15,
                                   20.0f + static_cast<float>(i % 7)};
    o.transform().localRotation = Quaternion::Euler(static_cast<float>(i * 17), static_cast<float>(i * 31), 0);
    if (i % 3 == 0) o.AddComponent<BoxCollider>().size = {2, 1, 3};
    else if (i % 3 == 1) o.AddComponent<SphereCollider>().radius = 1;
    else o.AddComponent<CapsuleCollider>();
  }
}

void BM_RaycastAgainst200Colliders(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  PlaceColliders(engine, 200);
  int ray = 0;
  for (auto _ : state) {
    // Sweeps the view as the occlusion grid does, one direction per cast.
    const float x = static_cast<float>(ray % 31) / 30 - 0.5f;
    const float y = static_cast<float>((ray / 31) % 23) / 22 - 0.5f;
    ++ray;
    benchmark::DoNotOptimize(engine.physics().Raycast({{0, 0, 0}, {x, y, 1}}));
  }
}
BENCHMARK(BM_RaycastAgainst200Colliders);

// An arena of `range(0)` props on a square grid four units apart, and sight rays 40 units long
// from points across it in every direction, as enemies look for the player.
void BM_RaycastArena(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::sqrt(static_cast<float>(count)));
  for (int i = 0; i < count; ++i) {
    GameObject& o = engine.CreateObject("Prop" + std::to_string(i));
    o.transform().localPosition = {static_cast<float>(i % side) * 4, 0, static_cast<float>(i / side) * 4};
    o.transform().localRotation = Quaternion::Euler(0, static_cast<float>(i * 31), 0);
    if (i % 2) o.AddComponent<BoxCollider>().size = {1, 2, 1};
    else o.AddComponent<CapsuleCollider>().radius = 0.4f;
  }
  engine.Step();
  const float extent = static_cast<float>(side) * 4;
  int ray = 0;
  for (auto _ : state) {
    const float angle = static_cast<float>(ray) * 2.39996f;
    const Vector3 from{std::fmod(static_cast<float>(ray) * 7.31f, extent), 1, std::fmod(static_cast<float>(ray) * 3.17f, extent)};
    ++ray;
    benchmark::DoNotOptimize(engine.physics().Raycast({from, {std::sin(angle), 0, std::cos(angle)}}, 40));
  }
}
BENCHMARK(BM_RaycastArena)->ArgName("colliders")->Arg(200)->Arg(2000)->Arg(20000);

class Quiet final : public Component {};

// The fixed step of a level with colliders and no trigger live: nothing can enter anything.
void BM_FixedStepWithoutTriggers(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  PlaceColliders(engine, static_cast<int>(state.range(0)));
  engine.Step();
  for (auto _ : state) engine.physics().Step([](Component&, Collider&) {});
}
BENCHMARK(BM_FixedStepWithoutTriggers)->ArgName("colliders")->Arg(200);

// 64 colliders (every fourth a trigger) circling through each other, moved before every step.
void BM_FixedStepWith64MovingColliders(benchmark::State& state) {
  Engine engine{WithHeadlessHost()};
  std::vector<GameObject*> movers;
  for (int i = 0; i < 64; ++i) {
    GameObject& o = engine.CreateObject("Mover" + std::to_string(i));
    o.AddComponent<Quiet>();
    Collider& collider = i % 2 ? static_cast<Collider&>(o.AddComponent<SphereCollider>())
                               : static_cast<Collider&>(o.AddComponent<BoxCollider>());
    collider.isTrigger = i % 4 == 0;
    movers.push_back(&o);
  }
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float phase = t + static_cast<float>(i) * 0.37f;
      movers[i]->transform().localPosition = {8 * std::cos(phase), 0, 8 * std::sin(phase * 1.3f)};
    }
    engine.physics().Step([](Component&, Collider&) {});
  }
}
BENCHMARK(BM_FixedStepWith64MovingColliders);

}  // namespace
}  // namespace ms
