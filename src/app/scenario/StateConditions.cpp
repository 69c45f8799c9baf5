/*
 * Registers the conditions that look at session state: loaded scene, stored prefs, time scale,
 * volume, log and opened URLs. Each pairs a reader, which parses the words into a query, with a
 * check that takes a const Context and returns whether it holds plus a text of what was found. The
 * text is filled in on success too, not only on failure. Checks change nothing, so `wait until`
 * can repeat them frame after frame.
 */
#include <fmt/format.h>

#include <algorithm>
#include <variant>

#include "app/scenario/Conditions.h"
#include "app/scenario/Values.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"

namespace ms::scenario {

namespace {

// A pending load does not count as loaded: the scene compared is the current one, and the text
// mentions the pending load to explain a mismatch.
ConditionOutcome Scene(const Context& context, std::int32_t scene) {
  const Engine& engine = context.engine();
  const int loaded = engine.loadedScene();
  // A negative index means no scene yet; returning here also keeps it away from SceneName.
  if (loaded < 0) return {false, "no scene is loaded yet"};
  return {loaded == scene, fmt::format("scene {} ({}) is loaded{}", loaded, engine.SceneName(loaded),
                                       engine.sceneLoadPending() ? ", another load is pending" : "")};
}

// A null `value` stands for a key that is not stored. The type is part of the text, so a mismatch
// between, say, int 1 and float 1 can be seen in the report.
std::string Describe(std::string_view key, const PrefValue* value) {
  if (!value) return fmt::format("{} is not stored", key);
  if (const auto* i = std::get_if<std::int32_t>(value)) return fmt::format("{} is int {}", key, *i);
  if (const auto* f = std::get_if<float>(value)) return fmt::format("{} is float {}", key, *f);
  return fmt::format("{} is string \"{}\"", key, std::get<std::string>(*value));
}

// `pref int|float|string KEY OP VALUE` or `pref present KEY`; a float is compared as written.
struct PrefQuery {
  std::string type;
  std::string key;
  CompareOp op = CompareOp::Equal;
  // Holds the alternative that fits `type`: int32 for int, double for float, string for string.
  // For `present` it keeps its default and is not read.
  std::variant<std::int32_t, double, std::string> wanted;
};

PrefQuery ReadPrefQuery(Arguments& words) {
  PrefQuery query{words.OneOf("type", {"int", "float", "string", "present"}), words.Word("KEY"), {}, {}};
  // The `present` form ends after KEY, so no operator or value is asked for.
  if (query.type == "present") return query;
  query.op = words.Op();
  if (query.type == "int") query.wanted = words.Int("VALUE");
  else if (query.type == "float") query.wanted = words.Number("VALUE");
  else query.wanted = words.Word("VALUE");
  return query;
}

ConditionOutcome Pref(const Context& context, const PrefQuery& query) {
  const PrefValue* value = context.engine().prefs().Find(query.key);
  const std::string found = Describe(query.key, value);
  if (query.type == "present") return {value != nullptr, found};
  // A missing key or one of another type does not compare at all.
  if (!value || PrefTypeName(*value) != query.type) return {false, found};
  if (const auto* i = std::get_if<std::int32_t>(value))
    return {CompareExactly(*i, query.op, std::get<std::int32_t>(query.wanted)), found};
  // Widened to double, a stored 0.1f is about 0.1000000015 and not the 0.1 written in the
  // scenario, so floats go through CompareNumbers instead of CompareExactly.
  if (const auto* f = std::get_if<float>(value))
    return {CompareNumbers(*f, query.op, std::get<double>(query.wanted)), found};
  return {CompareExactly(std::get<std::string>(*value), query.op, std::get<std::string>(query.wanted)), found};
}

ConditionOutcome CompareNumber(std::string_view what, double actual, const NumberTest& test) {
  return {test.Holds(actual), fmt::format("{} is {}", what, actual)};
}

// The match is a case-sensitive substring over all lines the log holds, including those from
// before this step. The earliest match is quoted.
ConditionOutcome LogContains(const Context& context, const std::string& fragment) {
  const auto& lines = context.engine().log().lines();
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
  if (it != lines.end()) return {true, fmt::format("log line \"{}\"", it->text)};
  // Must come before the last return, which reads lines.back().
  if (lines.empty()) return {false, "the log is empty"};
  return {false, fmt::format("no log line contains \"{}\" ({} lines, the last: \"{}\")", fragment, lines.size(),
                             lines.back().text)};
}

// `url "U"` for the whole address, `url contains "T"` for a part of it.
struct UrlQuery {
  bool contains = false;
  std::string text;
};

UrlQuery ReadUrlQuery(Arguments& words) {
  // The number of words picks the form: two for `contains "T"`, otherwise a whole address. `url
  // "contains"` therefore looks for an address that is exactly that word.
  const bool contains = words.left() == 2;
  if (contains) words.Literal("contains");
  return {contains, words.Word("U")};
}

ConditionOutcome Url(const Context& context, const UrlQuery& query) {
  const auto& urls = context.services().openedUrls;
  // Any opened URL may match, not just the latest one; with none opened this is false.
  const bool holds = std::any_of(urls.begin(), urls.end(), [&](const std::string& url) {
    return query.contains ? url.find(query.text) != std::string::npos : url == query.text;
  });
  if (urls.empty()) return {holds, "no URL was opened"};
  std::string opened;
  // The list runs in the order of openedUrls, with a comma before each entry but the first.
  for (const std::string& url : urls) opened += (opened.empty() ? "" : ", ") + url;
  return {holds, "opened: " + opened};
}

}  // namespace

void AddStateConditions(Vocabulary& vocabulary) {
  vocabulary.AddCondition("scene", "scene N", [](Arguments& w) { return w.Count("N"); }, Scene);
  vocabulary.AddCondition("pref", "pref int|float|string KEY OP VALUE, pref present KEY", ReadPrefQuery, Pref);
  // Shared by `timescale` and `volume`, which take the same operator and number and differ only in
  // the value they read.
  const auto numberTest = [](Arguments& w) { return ReadNumberTest(w, "X"); };
  vocabulary.AddCondition("timescale", "timescale OP X", numberTest, [](const Context& c, const NumberTest& test) {
    return CompareNumber("timescale", c.engine().time().timeScale(), test);
  });
  vocabulary.AddCondition("volume", "volume OP X", numberTest, [](const Context& c, const NumberTest& test) {
    return CompareNumber("volume", c.engine().audio().listenerVolume(), test);
  });
  vocabulary.AddCondition("log", "log \"T\"", [](Arguments& w) { return w.Word("T"); }, LogContains);
  vocabulary.AddCondition("url", "url \"U\", url contains \"T\"", ReadUrlQuery, Url);
}

}  // namespace ms::scenario
