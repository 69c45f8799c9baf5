#include "scenes/GameplayScene.h"

#include "level/LevelHooks.h"
#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/LinkSettings.h"
#include "scenes/AdObjects.h"
#include "scenes/MissionTable.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes {

void BuildGameplayScene(Engine& engine) {
  // Both files are part of the build; a missing or broken one stops the scene with its message.
  const MissionTable table = MissionTable::Load(engine.resources());
  const LinkSettings links = LinkSettings::Load(engine.resources());

  LevelHooks::InstallAll(engine);
  gameplay::RegisterBulletTemplate(engine);
  // The arenas are lit with fog; its colour and density come with the mission's environment.
  engine.renderSettings().fog = true;

  GameObject& ui = engine.CreateObject("GameplayControl");
  ui.SetTag("GameUI");
  GameplayControl& control = ui.AddComponent<GameplayControl>();
  control.storeDetailsAddress = links.storeDetailsPrefix;
  control.developerPageAddress = links.developerPage;

  TimeModeManager& clock = engine.CreateObject("TimeModeManager").AddComponent<TimeModeManager>();
  clock.LevelTimerAmount = table.levelTimerAmount;
  control.TimeModeManager = &clock;

  gameplay::BuildGameplayUi(engine, control, clock);
  // The pause screen's privacy-policy link. Its name gives the setting rather than the address,
  // whose slashes would read as a path to the scenario runner.
  GameObject& privacy = MakeButton(engine, "OpenLink(privacyPolicy)", &control.PauseCanvas->gameObject(),
                                             "GameplayControl.OpenLink",
                                             BindHandler(&control, &GameplayControl::OpenLink, links.privacyPolicy))
                            .gameObject();
  PlaceAt(privacy, {0.16f, 0.08f}, {260, 60});
  Caption(engine, privacy, "Privacy policy");
  gameplay::BuildGameplayWorld(engine, control, table);
  gameplay::BuildLevelContent(engine, control, table);
  BuildRewardedAdObjects(engine);
}

}  // namespace ms::scenes
