#include "app/scenario/Conditions.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/scenario/Actions.h"
#include "app/scenario/Values.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"

namespace ms::scenario {

namespace {

ConditionOutcome Scene(const Context& context, const Condition& condition) {
  const Engine& engine = context.engine();
  const int loaded = engine.loadedScene();
  if (loaded < 0) return {false, "no scene is loaded yet"};
  return {loaded == condition.IntArg(0),
          fmt::format("scene {} ({}) is loaded{}", loaded, engine.SceneName(loaded),
                      engine.sceneLoadPending() ? ", another load is pending" : "")};
}

std::string Describe(std::string_view key, const PrefValue* value) {
  if (!value) return fmt::format("{} is not stored", key);
  if (const auto* i = std::get_if<std::int32_t>(value)) return fmt::format("{} is int {}", key, *i);
  if (const auto* f = std::get_if<float>(value)) return fmt::format("{} is float {}", key, *f);
  return fmt::format("{} is string \"{}\"", key, std::get<std::string>(*value));
}

ConditionOutcome Pref(const Context& context, const Condition& condition) {
  const std::string& type = condition.args[0];
  const std::string& key = condition.args[1];
  const PrefValue* value = context.engine().prefs().Find(key);
  const std::string found = Describe(key, value);
  if (type == "present") return {value != nullptr, found};
  // A missing key or one of another type does not compare at all.
  if (!value || PrefTypeName(*value) != type) return {false, found};
  const CompareOp op = ParseCompareOp(condition.args[2]).value();
  if (const auto* i = std::get_if<std::int32_t>(value)) return {CompareExactly(*i, op, condition.IntArg(3)), found};
  if (const auto* f = std::get_if<float>(value)) return {CompareNumbers(*f, op, condition.NumberArg(3)), found};
  return {CompareExactly(std::get<std::string>(*value), op, condition.args[3]), found};
}

ConditionOutcome CompareNumber(std::string_view what, double actual, const Condition& condition) {
  return {CompareNumbers(actual, ParseCompareOp(condition.args[0]).value(), condition.NumberArg(1)),
          fmt::format("{} is {}", what, actual)};
}

ConditionOutcome LogContains(const Context& context, const Condition& condition) {
  const std::string& fragment = condition.args[0];
  const auto& lines = context.engine().log().lines();
  const auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
  if (it != lines.end()) return {true, fmt::format("log line \"{}\"", it->text)};
  if (lines.empty()) return {false, "the log is empty"};
  return {false, fmt::format("no log line contains \"{}\" ({} lines, the last: \"{}\")", fragment, lines.size(),
                             lines.back().text)};
}

ConditionOutcome Url(const Context& context, const Condition& condition) {
  const auto& urls = context.services().openedUrls;
  const bool contains = condition.args.size() == 2;
  const std::string& wanted = condition.args.back();
  const bool holds = std::any_of(urls.begin(), urls.end(), [&](const std::string& url) {
    return contains ? url.find(wanted) != std::string::npos : url == wanted;
  });
  if (urls.empty()) return {holds, "no URL was opened"};
  std::string opened;
  for (const std::string& url : urls) opened += (opened.empty() ? "" : ", ") + url;
  return {holds, "opened: " + opened};
}

}  // namespace

void AddStateConditions(Actions& actions) {
  actions.AddCondition("scene", Scene);
  actions.AddCondition("pref", Pref);
  actions.AddCondition("timescale", [](const Context& c, const Condition& condition) {
    return CompareNumber("timescale", c.engine().time().timeScale(), condition);
  });
  actions.AddCondition("volume", [](const Context& c, const Condition& condition) {
    return CompareNumber("volume", c.engine().audio().listenerVolume(), condition);
  });
  actions.AddCondition("log", LogContains);
  actions.AddCondition("url", Url);
}

}  // namespace ms::scenario
