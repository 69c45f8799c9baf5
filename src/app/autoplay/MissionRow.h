#pragma once
// One line of an autoplay's --json per finished mission: how it ended, and what changed since the
// mission before it ended (the store visits and the ads between the two belong to this row).

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autoplay/GoldLedger.h"
#include "app/autoplay/MissionResult.h"

namespace ms {

class Engine;

// Ads shown so far by kind: "interstitial", "rewarded", "appopen", "banner".
std::map<std::string, int> AdsShownByKind(Engine& engine);
// Weapons the player owns, read from the saved catalogue; 0 when it is missing or damaged.
int WeaponsOwned(Engine& engine);

struct MissionRow {
  MissionResult result;
  int goldBefore = 0;
  long long goldSpent = 0;
  int purchases = 0;                 // weapons bought
  double realSeconds = 0;            // real time since the row before
  std::map<std::string, int> ads;    // by kind, as AdsShownByKind
  GoldFlows gold;                    // gold gained and paid by source

  nlohmann::json Json() const;
};

// Takes the counters at the end of each mission and turns the difference into a row.
class MissionRowTracker {
 public:
  MissionRowTracker(Engine& engine, const GoldLedger& ledger);
  MissionRow Row(const MissionResult& result, long long goldSpentSoFar);

 private:
  Engine& engine_;
  const GoldLedger& ledger_;
  GoldFlows flows_;
  int gold_ = 0;
  double realTime_ = 0;
  long long goldSpent_ = 0;
  int weapons_ = 0;
  std::map<std::string, int> ads_;
};

}  // namespace ms
