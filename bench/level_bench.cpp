// The level content's cost in a mission: one row of the occlusion sweep (31 rays) against the
// arena's colliders, and one gameplay frame with every camera, rendering and level component on,
// beside the same frame with them all off.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSession.h"
#include "foundation/PrefKeys.h"
#include "kits/CameraController.h"
#include "level/CameraCulling.h"
#include "level/CameraSelection.h"
#include "level/CameraShake.h"
#include "level/ChangeAllText.h"
#include "level/CutsceneTimeline.h"
#include "level/Dialogue.h"
#include "level/EndingCutsceneStarter.h"
#include "level/EnemiesSpawn.h"
#include "level/FirstPersonCam.h"
#include "level/GameSound.h"
#include "level/Greyscale.h"
#include "level/HeliTrigger.h"
#include "level/ImprovisedOcclusionCulling.h"
#include "level/LaterDelay.h"
#include "level/LeftRightMove.h"
#include "level/LeftRightScale.h"
#include "level/LookAt.h"
#include "level/QualitySettingsAdjuster.h"
#include "level/TextArray.h"
#include "level/TextArray1.h"
#include "level/UnScaledTime.h"
#include "level/rotation.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

constexpr int kMission = 59;  // 32 enemies in the arena

void StartMission(GameSession& session) {
  Engine& engine = session.engine();
  engine.prefs().SetInt(prefkeys::LevelCount, kMission);
  session.StartScene(3);
  engine.RunSeconds(5);
}

// The sweep on the first-person camera of the running mission.
ImprovisedOcclusionCulling& Sweep() {
  return *CameraController::instance->gameObject().GetComponent<ImprovisedOcclusionCulling>();
}

void BM_OcclusionRowAgainstArena(benchmark::State& state) {
  BenchSession session;
  StartMission(*session);
  ImprovisedOcclusionCulling& sweep = Sweep();
  int distanceSum = 0;
  for (auto _ : state)
    for (const float x : sweep.rayGridX) distanceSum += sweep.CastOcclusionRay(x, 0.5f);
  benchmark::DoNotOptimize(distanceSum);
  state.counters["colliders"] = static_cast<double>(session->engine().physics().colliderCount());
  state.counters["rays"] = benchmark::Counter(static_cast<double>(state.iterations() * sweep.rayGridX.size()),
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OcclusionRowAgainstArena);

// The effects a mission's scene can hold beyond those it holds by default, switched on.
void AddEveryEffect(Engine& engine) {
  GameObject& player = *engine.FindWithTag("Player");
  const auto add = [&engine](const char* name) -> GameObject& { return engine.CreateObject(name); };
  add("ShakeCamera").AddComponent<CameraShake>();
  add("FreeLookCamera").AddComponent<FirstPersonCam>();
  add("Watcher").AddComponent<LookAt>().Target = &player;
  GameObject& prop = add("Flag");
  prop.AddComponent<LeftRightScale>().Yspeed = 1;
  prop.AddComponent<LeftRightMove>().Xspeed = 1;
  prop.AddComponent<rotation>();
  GameObject& smoke = add("Smoke");
  smoke.AddComponent<ParticleSystem>();
  smoke.AddComponent<UnScaledTime>();
  GameObject& tips = add("Tips");
  tips.AddComponent<Text>();
  tips.AddComponent<TextArray>();
  GameObject& typed = add("Typed");
  typed.AddComponent<Text>().text = "Mission briefing: clear the compound";
  typed.AddComponent<TextArray1>();
  // The grey pass the lose screen draws with, here on the player's camera for every frame.
  Greyscale& grey = CameraController::instance->gameObject().AddComponent<Greyscale>();
  grey.mat = std::make_shared<Material>();
}

template <class T>
void SwitchOff(Engine& engine) {
  for (T* c : engine.FindObjectsOfType<T>(true)) {
    c->StopAllSequences();
    c->SetEnabled(false);
  }
}

void SwitchOffLevelContent(Engine& engine) {
  SwitchOff<ImprovisedOcclusionCulling>(engine);
  SwitchOff<CameraCulling>(engine);
  SwitchOff<LookAt>(engine);
  SwitchOff<Greyscale>(engine);
  SwitchOff<rotation>(engine);
  SwitchOff<LeftRightMove>(engine);
  SwitchOff<UnScaledTime>(engine);
  SwitchOff<ChangeAllText>(engine);
  SwitchOff<GameSound>(engine);
  SwitchOff<CameraSelection>(engine);
  SwitchOff<EnemiesSpawn>(engine);
  SwitchOff<QualitySettingsAdjuster>(engine);
  SwitchOff<CutsceneTimeline>(engine);
  SwitchOff<EndingCutsceneStarter>(engine);
  SwitchOff<HeliTrigger>(engine);
  SwitchOff<FirstPersonCam>(engine);
  SwitchOff<TextArray1>(engine);
  SwitchOff<LaterDelay>(engine);
  SwitchOff<Dialogue>(engine);
}

// range(0): 0 with every level component off, 1 with them all on, 2 with them all on but the
// occlusion sweep (the effects' own share).
void BM_GameplayFrameLevelContent(benchmark::State& state) {
  BenchSession session;
  StartMission(*session);
  Engine& engine = session->engine();
  if (state.range(0) == 0) {
    SwitchOffLevelContent(engine);
  } else {
    AddEveryEffect(engine);
    if (state.range(0) == 2) SwitchOff<ImprovisedOcclusionCulling>(engine);
  }
  engine.RunFrames(30);
  for (auto _ : state) engine.Step();
  state.counters["farPlane"] = static_cast<double>(CameraController::instance->mainCamera->farClipPlane);
}
BENCHMARK(BM_GameplayFrameLevelContent)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace ms
