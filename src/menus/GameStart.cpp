#include "menus/GameStart.h"

#include "foundation/VersionCode.h"
#include "platform/Engine.h"

namespace ms {

namespace {
constexpr int kStartingGold = 500;
constexpr int kMainMenuScene = 1;
}  // namespace

void GameStart::Start() {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt("GameStart", 1);
  engine().time().SetTimeScale(1);
  engine().time().SetVSyncCount(0);

  // The marker of this version: its absence means the first launch after install or update.
  const float code = VersionCode::instance ? VersionCode::instance->_CurrentVersionCode : 0.0f;
  const std::string versionKey = "NewUpdate" + VersionCode::Text(code);
  if (prefs.GetInt(versionKey, 0) == 0) {
    prefs.DeleteAll();
    prefs.SetInt(versionKey, 1);
  }

  if (prefs.GetInt("startReward", 0) == -1) StartSequence(LoadMainMenu());
  else OnCollectOneTime();
}

void GameStart::OnCollectOneTime() {
  engine().prefs().SetInt("startReward", -1);
  engine().prefs().SetInt("gold", kStartingGold);
  StartSequence(LoadMainMenu());
}

Sequence GameStart::LoadMainMenu() {
  co_await WaitForRealSeconds(waitTime);
  engine().LoadScene(kMainMenuScene);
}

const HandlerTable& GameStart::handlers() const {
  static const HandlerTable table = {
      MakeHandler("OnCollectOneTime", &GameStart::OnCollectOneTime),
      MakeHandler("LoadMainMenu", &GameStart::LoadMainMenu),
  };
  return table;
}

}  // namespace ms
