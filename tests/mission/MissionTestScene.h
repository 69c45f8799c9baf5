#pragma once
// A gameplay scene for the mission controller's tests: the controller, the clock and the real
// canvases and screens of the gameplay scene, with plain objects for the world (no player rig or
// enemies: the tests write the kill and death counters the hooks would write).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "kits/HudManager.h"
#include "mission/GameplayControl.h"
#include "mission/TimeModeManager.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "scenes/GameplaySceneParts.h"

namespace ms {

class MissionTestScene : public ::testing::Test {
 protected:
  static constexpr const char* kStoreDetails = "https://store.example/details?id=";

  MissionTestScene() {
    engine.CreateObject("VersionCode").AddComponent<VersionCode>();
    engine.CreateObject("TallowAnalytics").AddComponent<TallowAnalytics>();
    engine.Step();
  }

  // Loads a scene hosting one mission per entry of `totals` (and `limits` for the time trials)
  // and runs its first frame.
  // `extra` adds objects after the scene's own (they run after the controller in each pass).
  void Load(std::vector<std::int32_t> totals, std::vector<std::int32_t> limits = {},
            std::function<void(Engine&)> extra = {}) {
    engine.LoadSceneWith(3, [totals, limits, extra](Engine& e) {
      Build(e, totals, limits);
      if (extra) extra(e);
    });
    engine.Step();
  }

  GameplayControl& control() { return *GameplayControl::instance; }
  int Pref(const std::string& key) { return engine.prefs().GetInt(key, 0); }
  bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
  // How many engine events of that full name were reported.
  int EventCount(const std::string& name) {
    int count = 0;
    for (const auto& event : engine.analyticsRecorder().engineEvents()) count += event.name == name;
    return count;
  }
  const RecordedEngineEvent* LastEvent(const std::string& name) {
    const RecordedEngineEvent* found = nullptr;
    for (const auto& event : engine.analyticsRecorder().engineEvents())
      if (event.name == name) found = &event;
    return found;
  }

  Engine engine{WithHeadlessHost()};

 private:
  static void Build(Engine& e, const std::vector<std::int32_t>& totals, const std::vector<std::int32_t>& limits) {
    GameObject& ui = e.CreateObject("GameplayControl");
    ui.SetTag("GameUI");
    GameplayControl& c = ui.AddComponent<GameplayControl>();
    c.storeDetailsAddress = kStoreDetails;
    TimeModeManager& clock = e.CreateObject("TimeModeManager").AddComponent<TimeModeManager>();
    clock.LevelTimerAmount = limits;
    c.TimeModeManager = &clock;
    scenes::gameplay::BuildGameplayUi(e, c, clock);

    GameObject& environment = e.CreateObject("Environment");
    c.Environment = &environment;
    c.SmallEnv = &e.CreateObject("SmallEnv", &environment);
    c.BigEnv = &e.CreateObject("BigEnv", &environment);
    for (auto* heli : {&c.Level_3_Heli, &c.Level_4_Helicopter}) {
      GameObject& object = e.CreateObject(heli == &c.Level_3_Heli ? "Level_3_Heli" : "Level_4_Helicopter");
      object.SetActive(false);
      *heli = &object;
    }
    c.PlayerMain = &e.CreateObject("PlayerMain");
    c.LevelSpawner = &e.CreateObject("LevelSpawner");
    for (std::size_t i = 0; i < totals.size(); ++i) {
      GameObject& setUp = e.CreateObject("playerMain[" + std::to_string(i) + "]", c.PlayerMain.get());
      setUp.SetActive(false);
      c.playerMain.emplace_back(&setUp);
      GameObject& group = e.CreateObject("levelSpawn[" + std::to_string(i) + "]", c.LevelSpawner.get());
      group.SetActive(false);
      c.levelSpawn.emplace_back(&group);
    }
    c.TotalEnemies = totals;

    GameObject& hud = e.CreateObject("HudSystem");
    c.HudSystem = &hud;
    HudManager& manager = hud.AddComponent<HudManager>();
    manager.playerHudCanvas = &e.CreateObject("PlayerHudCanvas", &hud);
    c.HudSystemScript = &manager;
    c.minimap = &e.CreateObject("minimap");
    c.bgMusic = &e.CreateObject("bgMusic");
  }
};

}  // namespace ms
