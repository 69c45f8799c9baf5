#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/scenario/Actions.h"
#include "app/scenario/Steps.h"
#include "app/scenario/Values.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"

namespace ms::scenario {

namespace {

void AnalyticsFail(Context& context, const Step& step) {
  AnalyticsFanout& channels = context.engine().analyticsChannels();
  const std::string& channel = step.args[0];
  if (channel == "none") {
    channels.SetEngineFailing(false);
    channels.SetSdkFailing(false);
  } else if (channel == "engine") {
    channels.SetEngineFailing(true);
  } else {
    channels.SetSdkFailing(true);
  }
}

// `[count N]` at `index` of a condition, if given.
std::optional<int> CountArg(const Condition& condition, std::size_t index) {
  if (condition.args.size() <= index + 1) return std::nullopt;
  return condition.IntArg(index + 1);
}

bool CountHolds(int seen, const std::optional<int>& wanted) { return wanted ? seen == *wanted : seen > 0; }

ConditionOutcome Sound(const Context& context, const Condition& condition) {
  const std::string& clip = condition.args[0];
  const auto& shots = context.engine().audio().oneShots();
  const int played = static_cast<int>(
      std::count_if(shots.begin(), shots.end(), [&](const PlayedOneShot& s) { return s.clip == clip; }));
  std::string found = fmt::format("{} played {} time(s)", clip, played);
  if (played == 0 && !shots.empty()) found += fmt::format(" (the last one-shot: {})", shots.back().clip);
  return {CountHolds(played, CountArg(condition, 1)), found};
}

ConditionOutcome Backgrounded(const Context& context, const Condition& condition) {
  const int moves = context.services().movesToBackground;
  return {CountHolds(moves, CountArg(condition, 0)), fmt::format("sent to the background {} time(s)", moves)};
}

ConditionOutcome Shared(const Context& context, const Condition& condition) {
  const auto& texts = context.services().sharedTexts;
  const bool holds = std::find(texts.begin(), texts.end(), condition.args[0]) != texts.end();
  if (texts.empty()) return {holds, "nothing was shared"};
  std::string list;
  for (const std::string& t : texts) list += (list.empty() ? "\"" : ", \"") + t + "\"";
  return {holds, "shared: " + list};
}

ConditionOutcome Render(const Context& context, const Condition& condition) {
  Engine& engine = context.engine();
  const RenderSettings& render = engine.renderSettings();
  const std::string& what = condition.args[0];
  if (what == "fog" || what == "ambient") {
    const std::string actual = ColorText(what == "fog" ? render.fogColor : render.ambientLight);
    return {actual == ColorText(*Color::FromHtml(condition.args[2])), fmt::format("the {} colour is {}", what, actual)};
  }
  const CompareOp op = ParseCompareOp(condition.args[1]).value();
  if (what == "fog-density")
    return {CompareNumbers(render.fogDensity, op, condition.NumberArg(2)), fmt::format("the fog density is {}", render.fogDensity)};
  const Camera* camera = engine.mainCamera();
  if (!camera) throw Failure(condition.text, "no main camera (an enabled camera on an active object tagged MainCamera)");
  return {CompareNumbers(camera->farClipPlane, op, condition.NumberArg(2)),
          fmt::format("the main camera's far plane is {}", camera->farClipPlane)};
}

ConditionOutcome Tally(std::string_view what, const Context& context, const Condition& condition,
                       LogLevel level) {
  const auto& lines = context.engine().log().lines();
  const int n = static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
  return {CompareExactly(n, ParseCompareOp(condition.args[0]).value(), condition.IntArg(1)),
          fmt::format("{} {} so far", n, what)};
}

}  // namespace

void AddDeviceSteps(Actions& actions) {
  actions.AddStep("timescale",
                  [](Context& c, const Step& s) { c.engine().time().SetTimeScale(static_cast<float>(s.NumberArg(0))); });
  actions.AddStep("analytics fail", AnalyticsFail);
  // Only the screenshot command writes pictures; everywhere else a shot is a marker.
  actions.AddStep("shot", [](Context&, const Step&) {});
  actions.AddCondition("sound", Sound);
  actions.AddCondition("backgrounded", Backgrounded);
  actions.AddCondition("shared", Shared);
  actions.AddCondition("render", Render);
  actions.AddCondition("frame-rate", [](const Context& c, const Condition& condition) {
    const int rate = c.engine().time().targetFrameRate();
    return ConditionOutcome{CompareExactly(rate, ParseCompareOp(condition.args[0]).value(), condition.IntArg(1)),
                            fmt::format("the target frame rate is {}", rate)};
  });
  actions.AddCondition("warnings", [](const Context& c, const Condition& condition) {
    return Tally("warnings", c, condition, LogLevel::Warning);
  });
  actions.AddCondition("errors", [](const Context& c, const Condition& condition) {
    return Tally("errors", c, condition, LogLevel::Error);
  });
}

}  // namespace ms::scenario
