/*
 * Registers the steps that drive a session: stored prefs, boot and scenes, time, focus, network,
 * clock and checks. Each entry with arguments pairs a reader, which turns the words of the line
 * into a typed value, with an action that later receives that value and the Context. Bad words are
 * thus reported while the file is read, before any step has run. Actions change the session
 * through its engine and headless services, and a check that does not hold ends the step by
 * throwing Failure.
 */
#include <fmt/format.h>

#include "app/GameSession.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Steps.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"

namespace ms::scenario {

namespace {

// Frames land on multiples of 1/30 s; a limit of 0.2 s must not miss the frame at 0.19999....
constexpr double kTimeSlack = 1e-9;

struct PrefSetting {
  std::string key;
  PrefValue value;
};

// Words are taken in the order of the usage line: type, KEY, VALUE. The type decides which
// alternative of the variant is filled, and SetPref picks the store's setter from that alternative
// alone.
PrefSetting ReadPrefSetting(Arguments& words) {
  const std::string type = words.OneOf("type", {"int", "float", "string"});
  PrefSetting setting{words.Word("KEY"), {}};
  if (type == "int") setting.value = words.Int("VALUE");
  else if (type == "float") setting.value = static_cast<float>(words.Number("VALUE"));
  else setting.value = words.Word("VALUE");
  return setting;
}

void SetPref(Context& context, const PrefSetting& setting) {
  PrefStore& prefs = context.engine().prefs();
  if (const auto* i = std::get_if<std::int32_t>(&setting.value)) prefs.SetInt(setting.key, *i);
  else if (const auto* f = std::get_if<float>(&setting.value)) prefs.SetFloat(setting.key, *f);
  else prefs.SetString(setting.key, std::get<std::string>(setting.value));
}

// `COND within S`: the condition, and the limit as a number and as written, for the report.
struct Deadline {
  Condition condition;
  double seconds = 0;
  std::string written;
};

// Splits from the end, as the condition may have any length. In `pref int gold >= 5 within 2` the
// rest has 7 words: the sixth must be `within`, the last is the limit, and the first 5 go to
// ParseCondition. The size is tested first, because size() - 2 would wrap around on a shorter
// rest.
Deadline ReadDeadline(Arguments& words) {
  const auto rest = words.Rest();
  if (rest.size() < 2 || rest[rest.size() - 2] != "within") words.Fail("missing 'within S' at the end");
  const double seconds = words.Duration(rest.back());
  return {ParseCondition(rest.first(rest.size() - 2), words.line()), seconds, rest.back()};
}

// Frame by frame until the condition holds. An object that is not there yet may still appear, so
// a condition that cannot be checked only fails once the time is up.
void WaitUntil(Context& context, const Deadline& deadline) {
  const Condition& condition = deadline.condition;
  // Outside the loop's try, so a Failure thrown here ends the step at once instead of being
  // retried until the time is up.
  context.RequireAvailable(condition);
  Engine& engine = context.engine();
  // The limit counts from the start of this step, not from the start of the session.
  const double start = engine.time().realTime();
  std::string found;
  for (;;) {
    try {
      const ConditionOutcome outcome = context.Evaluate(condition);
      if (outcome.holds) return;
      found = outcome.found;
    } catch (const Failure& failure) {
      // Kept as the latest reason, so the final report tells what stood in the way at the last
      // check.
      found = failure.found;
    }
    // Tested after the condition, so the frame that reaches the limit is still checked and a limit
    // of 0 checks once without running a frame. With 0.2 s and frames of 1/30 s, the checks fall
    // at 0 and after each of 6 frames.
    if (engine.time().realTime() - start + kTimeSlack >= deadline.seconds) break;
    engine.Step();
  }
  throw Failure(fmt::format("{} within {} s", condition.text, deadline.written),
                fmt::format("{} (after {:.3f} s)", found, engine.time().realTime() - start));
}

IsoDateTime ReadDateTime(Arguments& words) {
  const std::string& text = words.Word("ISO-8601");
  const auto when = ParseIsoDateTime(text);
  if (!when) words.Fail("bad date and time '" + text + "', expected YYYY-MM-DDTHH:MM[:SS] with an optional Z or +HH:MM");
  return *when;
}

// The device clock reads the given local time from now on; without an offset in the text, in the
// device's current zone.
void SetClock(Context& context, IsoDateTime when) {
  HeadlessServices& services = context.services();
  // The zone is looked up when the step runs, so an earlier `timezone` step counts. `when` is a
  // copy, which leaves the parsed step unchanged.
  if (!when.utcOffsetMinutes) when.local.utcOffsetMinutes = services.utcOffsetMinutes();
  services.SetLocalNow(when.local);
}

int ReadUtcOffset(Arguments& words) {
  const std::string& text = words.Word("+HH:MM");
  const auto minutes = ParseUtcOffset(text);
  if (!minutes) words.Fail("bad UTC offset '" + text + "', expected +HH:MM or -HH:MM from -12:00 to +14:00");
  return *minutes;
}

// Checks once, without running a frame; `wait until` is the form that gives the game time. A
// Failure from Evaluate itself passes through with its own texts.
void Expect(Context& context, const Condition& condition) {
  const ConditionOutcome outcome = context.Evaluate(condition);
  if (!outcome.holds) throw Failure(condition.text, outcome.found);
}

}  // namespace

// The type a reader returns must be the one its action takes, since the value travels between them
// in the step's std::any.
void AddSessionSteps(Vocabulary& vocabulary) {
  vocabulary.AddStep(
      "version", "version V", [](Arguments& w) { return w.Word("V"); },
      [](Context& c, const std::string& version) { c.services().version = version; });
  vocabulary.AddStep("pref set", "pref set int|float|string KEY VALUE", ReadPrefSetting, SetPref);
  vocabulary.AddStep(
      "pref delete", "pref delete KEY", [](Arguments& w) { return w.Word("KEY"); },
      [](Context& c, const std::string& key) { c.engine().prefs().DeleteKey(key); });
  vocabulary.AddStep("boot", [](Context& c) { c.session().Boot(); });
  vocabulary.AddStep(
      "start scene", "start scene N", [](Arguments& w) { return w.Count("N"); },
      [](Context& c, std::int32_t scene) { c.session().StartScene(scene); });
  vocabulary.AddStep(
      "wait", "wait S", [](Arguments& w) { return w.Seconds(); },
      [](Context& c, double seconds) { c.engine().RunSeconds(seconds); });
  vocabulary.AddStep("wait until", "wait until COND within S", ReadDeadline, WaitUntil);
  vocabulary.AddStep(
      "frames", "frames N", [](Arguments& w) { return w.Frames(); },
      [](Context& c, std::int32_t frames) { c.engine().RunFrames(frames); });
  // The word becomes a bool while the file is read: `gained` is true, `lost` is false.
  vocabulary.AddStep(
      "focus", "focus lost|gained", [](Arguments& w) { return w.OneOf("focus", {"lost", "gained"}) == "gained"; },
      [](Context& c, bool gained) { c.engine().SetFocus(gained); });
  vocabulary.AddStep(
      "network", "network offline|online",
      [](Arguments& w) { return w.OneOf("reachability", {"offline", "online"}) == "online"; },
      [](Context& c, bool online) {
        c.services().reachability =
            online ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
      });
  vocabulary.AddStep("clock set", "clock set \"ISO-8601\"", ReadDateTime, SetClock);
  vocabulary.AddStep(
      "timezone", "timezone +HH:MM", ReadUtcOffset,
      [](Context& c, int minutes) { c.services().SetUtcOffset(minutes); });
  vocabulary.AddStep(
      "expect", "expect [not] COND", [](Arguments& w) { return ParseCondition(w.Rest(), w.line()); }, Expect);
}

}  // namespace ms::scenario
