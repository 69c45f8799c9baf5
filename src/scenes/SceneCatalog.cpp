/*
 * Fills the engine's economy table from its resources, then registers each scene's id and name
 * with its builder function.
 */
#include "platform/core/Engine.h"
#include "scenes/EconomyFile.h"
#include "scenes/GameplayScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Scenes.h"

namespace ms::scenes {

void RegisterAll(Engine& engine) {
  // Assigned before the first registration, so no builder registered below can run ahead of it.
  EconomyTable::Of(engine) = EconomyFile::Load(engine.resources());
  engine.RegisterScene(kBoot, "Boot", BuildBootScene);
  engine.RegisterScene(kMainMenu, "MainMenu", BuildMainMenuScene);
  engine.RegisterScene(kLoading, "Loading", BuildLoadingScene);
  engine.RegisterScene(kGameplay, "Gameplay", BuildGameplayScene);
}

}  // namespace ms::scenes
