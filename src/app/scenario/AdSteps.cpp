/*
 * Lets a scenario steer the simulated ad network and ask what it has shown. The steps change the
 * network's settings, which ads read later; the conditions read its counters and banner list and
 * return a verdict with a phrase for the report. Both reach the network through Network, so in a
 * session with another ad SDK they fail instead of passing by accident.
 */
#include "app/scenario/AdSteps.h"

#include <fmt/format.h>

#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms::scenario {

namespace {

SimulatedAdNetwork& Network(const Context& context) {
  // The cast on the pointer gives null for another ad SDK, where a cast on the reference would
  // throw std::bad_cast, which is not a Failure.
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

AdFormat FormatOf(const std::string& kind) {
  if (kind == "interstitial") return AdFormat::Interstitial;
  if (kind == "rewarded") return AdFormat::Rewarded;
  // Must be "appopen": ReadShownQuery lets no other word through. A new kind needs a line here as
  // well, or it would count as AppOpen.
  return AdFormat::AppOpen;
}

// `N interstitial|rewarded|appopen shown`.
struct ShownQuery {
  std::int32_t count = 0;
  std::string kind;
};

ShownQuery ReadShownQuery(Arguments& words) {
  // The braces fix the order of evaluation from left to right, so N is read before the kind: "2
  // rewarded shown" gives {2, "rewarded"}.
  ShownQuery query{words.Count("N"), words.OneOf("kind", {"interstitial", "rewarded", "appopen"})};
  words.Literal("shown");
  return query;
}

ConditionOutcome AdsShown(const Context& context, const ShownQuery& query) {
  const int shown = Network(context).ShownCount(FormatOf(query.kind));
  // The count must match exactly: with 3 shown, "ads 2 rewarded shown" does not hold.
  return {shown == query.count, fmt::format("{} {} ad{} shown", shown, query.kind, shown == 1 ? "" : "s")};
}

// `small|large shown|hidden|none`.
struct BannerQuery {
  std::string size;
  std::string state;
};

// The newest live banner view of that size: shown, hidden, or none at all.
ConditionOutcome Banner(const Context& context, const BannerQuery& query) {
  const AdSize size = query.size == "small" ? AdSize::Banner : AdSize::MediumRectangle;
  std::string state = "none";
  // Later entries overwrite earlier ones, so a visible small banner followed by a hidden small one
  // gives "hidden". Destroyed banners are passed over and leave the state as it was.
  for (const BannerState& banner : Network(context).banners())
    if (banner.size == size && !banner.destroyed) state = banner.visible ? "shown" : "hidden";
  return {state == query.state, fmt::format("the {} banner is {}", query.size, state == "none" ? "not there" : state)};
}

}  // namespace

void AddAdSteps(Vocabulary& vocabulary) {
  vocabulary.AddCondition(
      "banner", "banner small|large shown|hidden|none",
      [](Arguments& w) {
        return BannerQuery{w.OneOf("size", {"small", "large"}), w.OneOf("state", {"shown", "hidden", "none"})};
      },
      Banner);
  // The reader boils the word down to a bool, true for "all", so the action has no text left to
  // interpret.
  vocabulary.AddStep(
      "ads fill", "ads fill none|all", [](Arguments& w) { return w.OneOf("fill", {"none", "all"}) == "all"; },
      [](Context& c, bool fill) { Settings(c).fill = fill; });
  vocabulary.AddStep(
      "ads reward", "ads reward finish|close",
      [](Arguments& w) {
        return w.OneOf("ending", {"finish", "close"}) == "finish" ? RewardOutcome::Finish : RewardOutcome::Close;
      },
      [](Context& c, RewardOutcome reward) { Settings(c).reward = reward; });
  vocabulary.AddCondition("ads", "ads N interstitial|rewarded|appopen shown", ReadShownQuery, AdsShown);
}

}  // namespace ms::scenario
