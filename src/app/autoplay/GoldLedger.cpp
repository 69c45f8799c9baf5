/*
 * Attributes each change of the player's gold to a source by comparing the balance before and
 * after a tap or a frame. The caller reads Gold first, lets the tap or frame happen, then calls
 * AfterTap or AfterFrame with the earlier value. Both end in Add, which books a rise as income and
 * a fall as spending. FlowsSince subtracts two copies of the totals to get the flows between two
 * moments.
 */
#include "app/autoplay/GoldLedger.h"

#include "ads/RewardOption.h"
#include "ads/RewarderAds.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "foundation/SceneIndices.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {

namespace {

const char* TapSource(std::string_view button) {
  // The tests run from the most specific to the loosest, and the first match decides; a button
  // that matches none is booked as "other".
  if (button.starts_with("TapToContinue_")) return "continueBonus";
  if (button == "OnYesPermission") return "weaponStore";
  if (button.find("Buy[") != std::string_view::npos || button.ends_with("Package")) return "armory";
  return "other";
}

const char* RewardSource(int option) {
  switch (option) {
    case kRewardFreeCoins: return "freeCoins";
    case kRewardDouble: return "doubleReward";
    case kRewardGold1:
    case kRewardGold2:
    case kRewardGold3: return "storeAdPacks";
    case kRewardSkipMission: return "skipReward";
    default: return "other";
  }
}

std::map<std::string, long long> Difference(const std::map<std::string, long long>& later,
                                            const std::map<std::string, long long>& earlier) {
  std::map<std::string, long long> out;
  // Walking only the later flows is enough, because Add never removes a source or lowers its
  // total.
  for (const auto& [source, amount] : later) {
    const auto before = earlier.find(source);
    // A source missing earlier counts as 0: armory at 120 then 300 gives 180, and one first seen
    // at 50 gives 50.
    const long long change = amount - (before == earlier.end() ? 0 : before->second);
    if (change != 0) out[source] = change;
  }
  return out;
}

}  // namespace

// The cast gives null when the engine's ad network is not the simulated one; no reward is then
// ever seen, and frame income falls back to the scene.
GoldLedger::GoldLedger(Engine& engine) : engine_(engine), ads_(dynamic_cast<SimulatedAdNetwork*>(&engine.ads())) {}

int GoldLedger::Gold() const { return Progress(engine_.prefs()).Gold(); }

void GoldLedger::AfterTap(std::string_view button, int goldBefore) {
  const char* source = TapSource(button);
  // The button's source is passed for both directions, since only the sign of the change tells
  // whether the tap earned or paid.
  Add(source, source, goldBefore);
}

void GoldLedger::AfterFrame(int goldBefore) {
  std::string income = "other";
  // Asked on every call, even when the gold did not move, so that the ad records are consumed. A
  // reward left unread would be credited to a later frame's income.
  if (RewardPaidThisFrame()) {
    const RewarderAds* router = RewarderAds::instance.get();
    income = RewardSource(router ? router->option : 0);
  } else if (engine_.loadedScene() == scenes::kBoot) {
    income = "startingGold";
  } else if (engine_.loadedScene() == scenes::kGameplay) {
    income = "missionReward";
  }
  Add(income, "other", goldBefore);
}

void GoldLedger::Add(const std::string& income, const std::string& spending, int goldBefore) {
  // Only the net change is visible: 200 gained and 50 paid within one step are booked as 150
  // income.
  const long long change = static_cast<long long>(Gold()) - goldBefore;
  if (change > 0) totals_.income[income] += change;
  // The change is negative here, so subtracting it stores a positive amount: 500 down to 380 adds
  // 120.
  if (change < 0) totals_.spending[spending] -= change;
}

bool GoldLedger::RewardPaidThisFrame() {
  if (!ads_) return false;
  bool paid = false;
  const auto& records = ads_->records();
  // The loop does not stop at the first reward, because recordsSeen_ must pass every record
  // present.
  for (; recordsSeen_ < records.size(); ++recordsSeen_)
    paid |= records[recordsSeen_].format == AdFormat::Rewarded && records[recordsSeen_].activity == AdActivity::RewardEarned;
  return paid;
}

GoldFlows FlowsSince(const GoldFlows& later, const GoldFlows& earlier) {
  return {Difference(later.income, earlier.income), Difference(later.spending, earlier.spending)};
}

}  // namespace ms
