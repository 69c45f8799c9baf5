/*
 * Prepares the stored state at boot, then leaves for the main menu. Start resets the time
 * settings, wipes the store if this version's marker is absent, and then either grants the
 * starting gold or goes straight to the delayed load. Both paths end in LoadMainMenu.
 */
#include "menus/GameStart.h"

#include "economy/EconomyTable.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneIndices.h"
#include "foundation/VersionCode.h"
#include "platform/core/Engine.h"

namespace ms {

void GameStart::Start() {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(prefkeys::GameStart, 1);
  engine().time().SetTimeScale(1);
  engine().time().SetVSyncCount(0);

  // The marker of this version: its absence means the first launch after install or update.
  const float code = VersionCode::instance ? VersionCode::instance->_CurrentVersionCode : 0.0f;
  const std::string versionKey = prefkeys::NewUpdate(VersionCode::Text(code));
  if (prefs.GetInt(versionKey, 0) == 0) {
    // The wipe has to come before the marker is written, or it would erase the marker and every
    // launch would wipe again. It also clears StartReward, so the check below grants the gold
    // afresh.
    prefs.DeleteAll();
    prefs.SetInt(versionKey, 1);
  }

  if (prefs.GetInt(prefkeys::StartReward, 0) == -1) StartSequence(LoadMainMenu());
  else OnCollectOneTime();
}

void GameStart::OnCollectOneTime() {
  engine().prefs().SetInt(prefkeys::StartReward, -1);
  Progress(engine().prefs()).SetGold(EconomyTable::Of(engine()).startingGold);
  StartSequence(LoadMainMenu());
}

Sequence GameStart::LoadMainMenu() {
  co_await WaitForRealSeconds(waitTime);
  engine().LoadScene(scenes::kMainMenu);
}

const HandlerTable& GameStart::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(GameStart, OnCollectOneTime),
      MS_HANDLER(GameStart, LoadMainMenu),
  };
  return table;
}

const FieldTable& GameStart::fields() const {
  static const FieldTable table = {
      MS_FIELD(GameStart, waitTime),
  };
  return table;
}

}  // namespace ms
