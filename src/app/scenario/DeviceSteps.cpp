/*
 * Registers steps and conditions for the time scale, analytics channels, sounds, sharing,
 * rendering, frame rate and log. Each entry pairs a reader, which turns the words into a value,
 * with a function that later receives that value and the Context. The conditions change nothing:
 * they look at what the engine and the headless services hold at that moment and return a verdict
 * with a phrase for the report. Counts therefore cover the whole recorded list, not just what came
 * since the previous step.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/scenario/Steps.h"
#include "app/scenario/Values.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"

namespace ms::scenario {

namespace {

// The failures add up: "engine" followed by "sdk" leaves both channels failing, since each call
// touches only its own switch. Only "none" clears them, and it clears both.
void AnalyticsFail(Context& context, const std::string& channel) {
  AnalyticsFanout& channels = context.engine().analyticsChannels();
  if (channel == "none") {
    channels.SetEngineFailing(false);
    channels.SetSdkFailing(false);
  } else if (channel == "engine") {
    channels.SetEngineFailing(true);
  } else {
    channels.SetSdkFailing(true);
  }
}

// Without a count, once or more is enough; with one, the number must match exactly. So 3 seen
// holds for no count and for "count 3", but not for "count 2", and "count 0" holds only when
// nothing was seen.
bool CountHolds(int seen, const std::optional<std::int32_t>& wanted) { return wanted ? seen == *wanted : seen > 0; }

// `sound NAME [count N]`.
struct SoundQuery {
  std::string clip;
  std::optional<std::int32_t> count;
};

ConditionOutcome Sound(const Context& context, const SoundQuery& query) {
  const auto& shots = context.engine().audio().oneShots();
  const int played = static_cast<int>(
      std::count_if(shots.begin(), shots.end(), [&](const PlayedOneShot& s) { return s.clip == query.clip; }));
  std::string found = fmt::format("{} played {} time(s)", query.clip, played);
  // Names the last clip played, which helps to spot a misspelt NAME. The check on shots keeps
  // back() from being called on an empty list.
  if (played == 0 && !shots.empty()) found += fmt::format(" (the last one-shot: {})", shots.back().clip);
  return {CountHolds(played, query.count), found};
}

ConditionOutcome Backgrounded(const Context& context, const std::optional<std::int32_t>& count) {
  const int moves = context.services().movesToBackground;
  return {CountHolds(moves, count), fmt::format("sent to the background {} time(s)", moves)};
}

ConditionOutcome Shared(const Context& context, const std::string& text) {
  const auto& texts = context.services().sharedTexts;
  // The whole text must be equal to one of the shared texts; a part of it does not match.
  const bool holds = std::find(texts.begin(), texts.end(), text) != texts.end();
  if (texts.empty()) return {holds, "nothing was shared"};
  std::string list;
  // Quotes each text and puts commas between them, so a and b come out as "a", "b".
  for (const std::string& t : texts) list += (list.empty() ? "\"" : ", \"") + t + "\"";
  return {holds, "shared: " + list};
}

// `render fog|ambient == #RRGGBBAA` or `render fog-density|far-clip OP V`.
struct RenderQuery {
  // Picks which of the other two fields counts: color for fog and ambient, test for fog-density
  // and far-clip. The unused one keeps its default.
  std::string setting;
  Color color;
  NumberTest test;
};

RenderQuery ReadRenderQuery(Arguments& words) {
  RenderQuery query{words.OneOf("setting", {"fog", "ambient", "fog-density", "far-clip"}), {}, {}};
  if (query.setting == "fog" || query.setting == "ambient") {
    // Colours have no order, so "==" is the only operator taken here; the numeric settings accept
    // whatever ReadNumberTest reads.
    words.Literal("==");
    query.color = words.HtmlColor();
  } else {
    query.test = ReadNumberTest(words, "V");
  }
  return query;
}

ConditionOutcome Render(const Context& context, const RenderQuery& query) {
  Engine& engine = context.engine();
  const RenderSettings& render = engine.renderSettings();
  const std::string& what = query.setting;
  if (what == "fog" || what == "ambient") {
    // Both sides go through ColorText and are compared as text, so the engine's colour is matched
    // in the same form in which the report prints it.
    const std::string actual = ColorText(what == "fog" ? render.fogColor : render.ambientLight);
    return {actual == ColorText(query.color), fmt::format("the {} colour is {}", what, actual)};
  }
  if (what == "fog-density")
    return {query.test.Holds(render.fogDensity), fmt::format("the fog density is {}", render.fogDensity)};
  // Looked up only now, since far-clip alone needs a camera; the fog and ambient tests above work
  // in a scene without one. A missing camera is a Failure and not a false result, so `not` cannot
  // make it pass.
  const Camera* camera = engine.mainCamera();
  if (!camera) throw Failure({}, "no main camera (an enabled camera on an active object tagged MainCamera)");
  return {query.test.Holds(camera->farClipPlane), fmt::format("the main camera's far plane is {}", camera->farClipPlane)};
}

// `OP N` against a whole number, compared exactly.
struct CountTest {
  CompareOp op = CompareOp::Equal;
  std::int32_t value = 0;
};

ConditionOutcome Tally(std::string_view what, const Context& context, const CountTest& test, LogLevel level) {
  const auto& lines = context.engine().log().lines();
  // Matches the level exactly, so errors are not counted among the warnings. With 2 warnings and 1
  // error in the log, "warnings == 2" and "errors == 1" both hold.
  const int n = static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
  return {CompareExactly(n, test.op, test.value), fmt::format("{} {} so far", n, what)};
}

}  // namespace

void AddDeviceSteps(Vocabulary& vocabulary) {
  // NonNegative admits 0 as well as fractions, and refuses a negative scale while the words are
  // being read, before the engine is touched.
  vocabulary.AddStep(
      "timescale", "timescale X", [](Arguments& w) { return w.NonNegative("X"); },
      [](Context& c, double scale) { c.engine().time().SetTimeScale(static_cast<float>(scale)); });
  // The reader's lambda returns by value, so the word is copied out of the reference that OneOf
  // gives and the step holds its own string.
  vocabulary.AddStep(
      "analytics fail", "analytics fail engine|sdk|none",
      [](Arguments& w) { return w.OneOf("channel", {"engine", "sdk", "none"}); }, AnalyticsFail);
  // Only the screenshot command writes pictures; everywhere else a shot is a marker.
  vocabulary.AddStep("shot", "shot NAME", ReadName, [](Context&, const std::string&) {});
  vocabulary.AddCondition(
      "sound", "sound NAME [count N]",
      [](Arguments& w) { return SoundQuery{w.Word("NAME"), w.OptionalCount()}; }, Sound);
  vocabulary.AddCondition(
      "backgrounded", "backgrounded [count N]", [](Arguments& w) { return w.OptionalCount(); }, Backgrounded);
  vocabulary.AddCondition("shared", "shared \"T\"", [](Arguments& w) { return w.Word("T"); }, Shared);
  vocabulary.AddCondition("render", "render fog|ambient == #RRGGBBAA, render fog-density|far-clip OP V",
                          ReadRenderQuery, Render);
  // Int and not Count, so that a negative target frame rate can be written and compared too.
  vocabulary.AddCondition(
      "frame-rate", "frame-rate == N", [](Arguments& w) { return CountTest{w.Op(), w.Int("N")}; },
      [](const Context& c, const CountTest& test) {
        const int rate = c.engine().time().targetFrameRate();
        return ConditionOutcome{CompareExactly(rate, test.op, test.value),
                                fmt::format("the target frame rate is {}", rate)};
      });
  // Shared by warnings and errors. Count refuses a negative N, which no tally could equal.
  const auto readCount = [](Arguments& w) { return CountTest{w.Op(), w.Count("N")}; };
  vocabulary.AddCondition("warnings", "warnings OP N", readCount, [](const Context& c, const CountTest& test) {
    return Tally("warnings", c, test, LogLevel::Warning);
  });
  vocabulary.AddCondition("errors", "errors OP N", readCount, [](const Context& c, const CountTest& test) {
    return Tally("errors", c, test, LogLevel::Error);
  });
}

}  // namespace ms::scenario
