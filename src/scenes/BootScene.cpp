#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "menus/GameStart.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/AdObjects.h"
#include "scenes/SceneWidgets.h"
#include "scenes/Scenes.h"

namespace ms::scenes {

namespace {
// Long enough to show the splash, short enough not to keep a player waiting.
constexpr float kBootWaitSeconds = 2.0f;

// The splash: the game's name over the whole screen while the boot step runs.
void BuildSplash(Engine& engine) {
  GameObject& canvas = MakeCanvas(engine, "SplashCanvas", 0).gameObject();
  GameObject& backdrop = MakePanel(engine, "SplashBackdrop", &canvas, true);
  backdrop.GetComponent<Image>()->color = Color{0.07f, 0.1f, 0.16f, 1};
  Text& name = MakeLabel(engine, "GameName", &backdrop, "MISSION SHOOTER");
  name.fontSize = 64;
  PlaceAt(name.gameObject(), {0.5f, 0.56f}, {900, 100});
  Text& studio = MakeLabel(engine, "Starting", &backdrop, "Starting...");
  studio.fontSize = 26;
  PlaceAt(studio.gameObject(), {0.5f, 0.42f}, {600, 40});
}
}  // namespace

void BuildLongLivedObjects(Engine& engine) {
  // The version provider comes first: its first frame computes the code that the boot step reads.
  engine.CreateObject("VersionCode").AddComponent<VersionCode>();
  engine.CreateObject("TallowAnalytics").AddComponent<TallowAnalytics>();
  BuildAdManagerObjects(engine);
}

void BuildBootScene(Engine& engine) {
  BuildLongLivedObjects(engine);
  BuildSplash(engine);
  engine.CreateObject("GameStart").AddComponent<GameStart>().waitTime = kBootWaitSeconds;
}

}  // namespace ms::scenes
