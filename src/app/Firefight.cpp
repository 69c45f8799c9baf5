#include "app/Firefight.h"

#include "app/GameSession.h"
#include "foundation/PrefKeys.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"

namespace ms {

void StartFirefight(GameSession& session, int mission) {
  Engine& engine = session.engine();
  engine.prefs().SetInt(prefkeys::LevelCount, mission);
  engine.prefs().SetInt(prefkeys::Fire, 1);  // the gun fires by itself at what it aims at
  session.StartScene(3);
  engine.RunSeconds(5);  // past the camera wait and the screens' arrival
  if (FPSPlayer* player = engine.FindObjectOfType<FPSPlayer>()) player->hitPoints = 1e30f;
  for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>()) enemy->hitPoints = 1e30f;
  TouchAxes::SetAxis(engine, "Vertical", 1);
  engine.RunSeconds(4);
  TouchAxes::SetAxis(engine, "Vertical", 0);
  TouchAxes::SetAxis(engine, "Mouse X", 0.35f);
}

}  // namespace ms
