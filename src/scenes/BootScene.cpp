#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "menus/GameStart.h"
#include "platform/core/Engine.h"
#include "scenes/AdObjects.h"
#include "scenes/Scenes.h"

namespace ms::scenes {

namespace {
// Long enough to show the splash, short enough not to keep a player waiting.
constexpr float kBootWaitSeconds = 2.0f;
}  // namespace

void BuildLongLivedObjects(Engine& engine) {
  // The version provider comes first: its first frame computes the code that the boot step reads.
  engine.CreateObject("VersionCode").AddComponent<VersionCode>();
  engine.CreateObject("TallowAnalytics").AddComponent<TallowAnalytics>();
  BuildAdManagerObjects(engine);
}

void BuildBootScene(Engine& engine) {
  BuildLongLivedObjects(engine);
  engine.CreateObject("GameStart").AddComponent<GameStart>().waitTime = kBootWaitSeconds;
}

}  // namespace ms::scenes
