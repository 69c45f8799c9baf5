#include "scenes/GameplayScene.h"

#include "level/LevelHooks.h"
#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/Engine.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/LinkSettings.h"
#include "scenes/AdObjects.h"
#include "scenes/MissionTable.h"

namespace ms::scenes {

void BuildGameplayScene(Engine& engine) {
  // Both files are part of the build; a missing or broken one stops the scene with its message.
  const MissionTable table = MissionTable::Load(engine.resources());
  const LinkSettings links = LinkSettings::Load(engine.resources());

  LevelHooks::InstallAll();
  gameplay::RegisterBulletTemplate(engine);

  GameObject& ui = engine.CreateObject("GameplayControl");
  ui.SetTag("GameUI");
  GameplayControl& control = ui.AddComponent<GameplayControl>();
  control.storeDetailsAddress = links.storeDetailsPrefix;

  TimeModeManager& clock = engine.CreateObject("TimeModeManager").AddComponent<TimeModeManager>();
  clock.LevelTimerAmount = table.levelTimerAmount;
  control.TimeModeManager = &clock;

  gameplay::BuildGameplayUi(engine, control, clock);
  gameplay::BuildGameplayWorld(engine, control, table);
  BuildRewardedAdObjects(engine);
}

}  // namespace ms::scenes
