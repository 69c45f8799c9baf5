#include "app/scenario/Steps.h"

#include <fmt/format.h>

#include "app/GameSession.h"
#include "app/scenario/Actions.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"

namespace ms::scenario {

namespace {

// Frames land on multiples of 1/30 s; a limit of 0.2 s must not miss the frame at 0.19999....
constexpr double kTimeSlack = 1e-9;

void SetPref(Context& context, const Step& step) {
  PrefStore& prefs = context.engine().prefs();
  const std::string& type = step.args[0];
  const std::string& key = step.args[1];
  if (type == "int") prefs.SetInt(key, step.IntArg(2));
  else if (type == "float") prefs.SetFloat(key, static_cast<float>(step.NumberArg(2)));
  else prefs.SetString(key, step.args[2]);
}

// Frame by frame until the condition holds. An object that is not there yet may still appear, so
// a condition that cannot be checked only fails once the time is up.
void WaitUntil(Context& context, const Step& step) {
  const Condition& condition = *step.condition;
  context.RequireAvailable(condition);
  Engine& engine = context.engine();
  const double limit = step.NumberArg(step.args.size() - 1);
  const double start = engine.time().realTime();
  std::string found;
  for (;;) {
    try {
      const ConditionOutcome outcome = context.Evaluate(condition);
      if (outcome.holds) return;
      found = outcome.found;
    } catch (const Failure& failure) {
      found = failure.found;
    }
    if (engine.time().realTime() - start + kTimeSlack >= limit) break;
    engine.Step();
  }
  throw Failure(fmt::format("{} within {} s", condition.text, step.args.back()),
                        fmt::format("{} (after {:.3f} s)", found, engine.time().realTime() - start));
}

// The device clock reads the given local time from now on; without an offset in the text, in the
// device's current zone.
void SetClock(Context& context, const Step& step) {
  HeadlessServices& services = context.services();
  IsoDateTime when = *ParseIsoDateTime(step.args[0]);
  if (!when.utcOffsetMinutes) when.local.utcOffsetMinutes = services.utcOffsetMinutes();
  services.SetLocalNow(when.local);
}

void Expect(Context& context, const Step& step) {
  const ConditionOutcome outcome = context.Evaluate(*step.condition);
  if (!outcome.holds) throw Failure(step.condition->text, outcome.found);
}

}  // namespace

void AddSessionSteps(Actions& actions) {
  actions.AddStep("version", [](Context& c, const Step& s) { c.services().version = s.args[0]; });
  actions.AddStep("pref set", SetPref);
  actions.AddStep("pref delete", [](Context& c, const Step& s) { c.engine().prefs().DeleteKey(s.args[0]); });
  actions.AddStep("boot", [](Context& c, const Step&) { c.session().Boot(); });
  actions.AddStep("start scene", [](Context& c, const Step& s) { c.session().StartScene(s.IntArg(0)); });
  actions.AddStep("wait", [](Context& c, const Step& s) { c.engine().RunSeconds(s.NumberArg(0)); });
  actions.AddStep("wait until", WaitUntil);
  actions.AddStep("frames", [](Context& c, const Step& s) { c.engine().RunFrames(s.IntArg(0)); });
  actions.AddStep("expect", Expect);
  actions.AddStep("clock set", SetClock);
  actions.AddStep("timezone",
                  [](Context& c, const Step& s) { c.services().SetUtcOffset(*ParseUtcOffset(s.args[0])); });
  actions.AddStep("focus", [](Context& c, const Step& s) { c.engine().SetFocus(s.args[0] == "gained"); });
  actions.AddStep("network", [](Context& c, const Step& s) {
    c.services().reachability =
        s.args[0] == "online" ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
  });
}

}  // namespace ms::scenario
