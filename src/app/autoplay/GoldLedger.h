#pragma once
// Where the player's gold came from and where it went, as the bot can tell by watching: a change
// while the bot taps a button belongs to that button (a purchase, a tap-to-continue bonus); a
// change during a frame belongs to the rewarded ad that paid out in it, by the reward it was shown
// for, else to the boot scene's starting gold or to the mission's win.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace ms {

class Engine;
class SimulatedAdNetwork;

// The sources, in the order a report lists them.
inline constexpr const char* kIncomeSources[] = {"missionReward", "continueBonus", "doubleReward", "skipReward",
                                                 "freeCoins",     "storeAdPacks",  "startingGold", "other"};
inline constexpr const char* kSpendingSources[] = {"weaponStore", "armory", "other"};

struct GoldFlows {
  std::map<std::string, long long> income;    // by source, gold gained
  std::map<std::string, long long> spending;  // by source, gold paid (positive)
};

class GoldLedger {
 public:
  explicit GoldLedger(Engine& engine);

  int Gold() const;
  // The gold changed from `goldBefore` while the bot tapped `button`.
  void AfterTap(std::string_view button, int goldBefore);
  // The gold changed from `goldBefore` during the frame just stepped.
  void AfterFrame(int goldBefore);

  const GoldFlows& totals() const { return totals_; }

 private:
  void Add(const std::string& income, const std::string& spending, int goldBefore);
  bool RewardPaidThisFrame();

  Engine& engine_;
  SimulatedAdNetwork* ads_ = nullptr;
  std::size_t recordsSeen_ = 0;
  GoldFlows totals_;
};

// What `later` holds beyond `earlier`, source by source (the sources that did not change left out).
GoldFlows FlowsSince(const GoldFlows& later, const GoldFlows& earlier);

}  // namespace ms
