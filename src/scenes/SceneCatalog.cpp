#include "platform/Engine.h"
#include "scenes/GameplayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"

namespace ms::scenes {

void RegisterAll(Engine& engine) {
  engine.RegisterScene(kBoot, "Boot", BuildBootScene);
  // The menu and loading scenes are authored with their controllers; until then they load empty,
  // so the boot flow and the gameplay scene's way home run end to end.
  engine.RegisterScene(kMainMenu, "MainMenu", [](Engine&) {});
  engine.RegisterScene(kLoading, "Loading", BuildLoadingScene);
  engine.RegisterScene(kGameplay, "Gameplay", BuildGameplayScene);
}

}  // namespace ms::scenes
