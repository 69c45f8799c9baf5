#pragma once
// What an autoplay run adds up to: missions won and lost, gold earned and spent, weapons owned,
// ads shown by kind, analytics events sent, simulated and wall time. Printed at the end and
// written as JSON with --json, there with a row per mission.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/GoldLedger.h"
#include "app/autoplay/MissionRow.h"

namespace ms {

struct AutoplaySummary {
  AutoplayOptions options;     // what was played
  std::string ending = "finished";  // "finished", "broken" or "stopped", as the replay log's end
  std::string replay;          // the command that plays the run again (to the broken frame)
  int won = 0;
  int lost = 0;
  int skipped = 0;
  long long goldEarned = 0;
  long long goldSpent = 0;
  GoldFlows goldBySource;
  int weaponsOwned = 0;
  std::map<std::string, int> adsShown;  // by kind: "interstitial", "rewarded", "appopen", "banner"
  long long analyticsEvents = 0;
  long long frames = 0;
  double gameSeconds = 0;      // the game-time clock
  double realSeconds = 0;      // the game's real-time clock (virtual, 1/30 s a frame)
  double wallSeconds = 0;      // how long the run took on this machine
  std::vector<MissionRow> missionRows;  // one per finished mission, in the order played
  std::string stoppedBy;       // "missions played", "campaign through", "--until-frame", or what broke

  void Count(const MissionResult& result);
  void Print(std::ostream& out) const;
  nlohmann::json Json() const;
};

// The economy the game plays with: a fingerprint of its assets' economy file, so that summaries of
// two economies never add up to one report. "none" without one.
std::string EconomyFingerprint();

// The options a run played, its seed and the economy among them, as its summary names them.
nlohmann::json RunJson(const AutoplayOptions& options);

// "classic   4  won    kills  4  game   31.5 s  gold   1450"
std::string MissionLine(const MissionResult& result);

}  // namespace ms
