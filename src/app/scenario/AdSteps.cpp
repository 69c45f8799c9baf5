#include "app/scenario/AdSteps.h"

#include <fmt/format.h>

#include "app/scenario/Actions.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms::scenario {

namespace {

SimulatedAdNetwork& Network(const Context& context) {
  auto* network = dynamic_cast<SimulatedAdNetwork*>(&context.engine().ads());
  if (!network) throw Failure({}, "this session's ad SDK is not the simulated network");
  return *network;
}

// The settings in force; a broken ads.json fails the step with the file and the key.
SimulatedAdSettings& Settings(const Context& context) {
  try {
    return Network(context).settings();
  } catch (const AdSettingsError& e) {
    throw Failure({}, e.what());
  }
}

AdFormat Format(const std::string& kind) {
  if (kind == "interstitial") return AdFormat::Interstitial;
  if (kind == "rewarded") return AdFormat::Rewarded;
  return AdFormat::AppOpen;
}

ConditionOutcome AdsShown(const Context& context, const Condition& condition) {
  const std::string& kind = condition.args[1];
  const int shown = Network(context).ShownCount(Format(kind));
  return {shown == condition.IntArg(0), fmt::format("{} {} ad{} shown", shown, kind, shown == 1 ? "" : "s")};
}

// The newest live banner view of that size: shown, hidden, or none at all.
ConditionOutcome Banner(const Context& context, const Condition& condition) {
  const AdSize size = condition.args[0] == "small" ? AdSize::Banner : AdSize::MediumRectangle;
  std::string state = "none";
  for (const BannerState& banner : Network(context).banners())
    if (banner.size == size && !banner.destroyed) state = banner.visible ? "shown" : "hidden";
  return {state == condition.args[1], fmt::format("the {} banner is {}", condition.args[0], state == "none" ? "not there" : state)};
}

}  // namespace

void AddAdSteps(Actions& actions) {
  actions.AddCondition("banner", Banner);
  actions.AddStep("ads fill",
                  [](Context& c, const Step& s) { Settings(c).fill = s.args[0] == "all"; });
  actions.AddStep("ads reward", [](Context& c, const Step& s) {
    Settings(c).reward = s.args[0] == "finish" ? RewardOutcome::Finish : RewardOutcome::Close;
  });
  actions.AddCondition("ads", AdsShown);
}

}  // namespace ms::scenario
