/*
 * Lets a scenario steer the simulated ad network and check what it has shown. The steps write to
 * the network's settings, while the conditions read its counters and banners. Both reach it
 * through the engine's ad service.
 */
#include "app/ScenarioAdSteps.h"

#include <fmt/format.h>

#include "app/ScenarioActions.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {

namespace {

// The pointer form of dynamic_cast gives null for another ad SDK, which becomes a scenario failure
// instead of a std::bad_cast.
SimulatedAdNetwork& Network(const ScenarioContext& context) {
  auto* network = dynamic_cast<SimulatedAdNetwork*>(&context.engine().ads());
  if (!network) throw ScenarioFailure({}, "this session's ad SDK is not the simulated network");
  return *network;
}

// The settings in force; a broken ads.json fails the step with the file and the key.
SimulatedAdSettings& Settings(const ScenarioContext& context) {
  try {
    return Network(context).settings();
  } catch (const AdSettingsError& e) {
    throw ScenarioFailure({}, e.what());
  }
}

// Any other word counts as app-open, so the argument must have been checked before it gets here.
AdFormat Format(const std::string& kind) {
  if (kind == "interstitial") return AdFormat::Interstitial;
  if (kind == "rewarded") return AdFormat::Rewarded;
  return AdFormat::AppOpen;
}

// The count must match exactly: `ads 2 rewarded shown` does not hold after three, and the outcome
// then reads "3 rewarded ads shown".
ConditionOutcome AdsShown(const ScenarioContext& context, const ScenarioCondition& condition) {
  const std::string& kind = condition.args[1];
  const int shown = Network(context).ShownCount(Format(kind));
  return {shown == condition.IntArg(0), fmt::format("{} {} ad{} shown", shown, kind, shown == 1 ? "" : "s")};
}

// The newest live banner view of that size: shown, hidden, or none at all.
ConditionOutcome Banner(const ScenarioContext& context, const ScenarioCondition& condition) {
  const AdSize size = condition.args[0] == "small" ? AdSize::Banner : AdSize::MediumRectangle;
  std::string state = "none";
  // There is no early exit, so the last live match decides; this relies on the list running from
  // oldest to newest.
  for (const BannerState& banner : Network(context).banners())
    if (banner.size == size && !banner.destroyed) state = banner.visible ? "shown" : "hidden";
  return {state == condition.args[1], fmt::format("the {} banner is {}", condition.args[0], state == "none" ? "not there" : state)};
}

}  // namespace

void AddAdSteps(ScenarioActions& actions) {
  actions.AddCondition("banner", Banner);
  actions.AddStep("ads fill",
                  [](ScenarioContext& c, const ScenarioStep& s) { Settings(c).fill = s.args[0] == "all"; });
  actions.AddStep("ads reward", [](ScenarioContext& c, const ScenarioStep& s) {
    Settings(c).reward = s.args[0] == "finish" ? RewardOutcome::Finish : RewardOutcome::Close;
  });
  actions.AddCondition("ads", AdsShown);
}

}  // namespace ms
