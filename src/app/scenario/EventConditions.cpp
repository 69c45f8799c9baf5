#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "app/NameSuggestions.h"
#include "app/scenario/Conditions.h"
#include "app/scenario/Values.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"

namespace ms::scenario {

namespace {

constexpr std::size_t kShownEvents = 5;  // a report lists no more of the near misses

struct ParameterFilter {
  std::string name;
  std::string value;
};

// What an event condition asks for: the name, `P=V` filters, and `count N` if given.
// With `only`, a report must carry exactly the filters' parameters and no others.
struct EventQuery {
  std::string name;
  std::vector<ParameterFilter> filters;
  std::optional<int> count;
  bool only = false;

  ConditionOutcome Outcome(int matching, std::vector<std::string> sameName,
                           const std::vector<std::string>& received) const {
    const bool holds = count ? matching == *count : matching > 0;
    if (matching > 0) return {holds, fmt::format("{} matching {} event(s)", matching, name)};
    if (!sameName.empty()) {
      const std::size_t total = sameName.size();
      if (total > kShownEvents) sameName.resize(kShownEvents);
      return {holds, fmt::format("{} {} event(s), none matching: {}{}", total, name, JoinNames(sameName),
                                 total > kShownEvents ? ", ..." : "")};
    }
    if (received.empty()) return {holds, "no events were received"};
    return {holds, fmt::format("no {} event (closest received: {})", name, JoinNames(ClosestNames(name, received)))};
  }
};

// `P=V` words: all that are left, or with `count` up to a `count N` at the end. Any V is
// accepted: events carry numbers, so a filter that no event can meet (a text value, two filters
// on the SDK's single parameter) simply never matches, and its `not` form holds.
void ReadFilters(Arguments& words, EventQuery& query, bool count) {
  while (!words.AtEnd() && !(count && words.Peek() == "count")) {
    const std::string& word = words.Word("P=V");
    const auto equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
      words.Fail(std::string(count ? "expected P=V or count N" : "expected P=V") + ", got '" + word + "'");
    query.filters.push_back({word.substr(0, equals), word.substr(equals + 1)});
  }
  if (count) query.count = words.OptionalCount();
}

// What follows the name: `only [P=V...]`, or `[P=V...] [count N]`.
void ReadFiltersOrOnly(Arguments& words, EventQuery& query) {
  query.only = !words.AtEnd() && words.Peek() == "only";
  if (query.only) words.Word("only");
  ReadFilters(words, query, !query.only);
}

EventQuery ReadSdkEventQuery(Arguments& words) {
  EventQuery query{words.Word("NAME"), {}, {}, false};
  ReadFiltersOrOnly(words, query);
  return query;
}

// An engine event query, or `event A before B`.
struct EngineEventQuery {
  EventQuery query;
  std::optional<std::string> before;  // B
};

EngineEventQuery ReadEngineEventQuery(Arguments& words) {
  EngineEventQuery read{{words.Word("NAME"), {}, {}, false}, {}};
  if (!words.AtEnd() && words.Peek() == "before") {
    words.Word("before");
    read.before = words.Word("B");
  } else {
    ReadFiltersOrOnly(words, read.query);
  }
  return read;
}

// Ints compare as integers, floats within the relative tolerance.
bool ValueMatches(const EventValue& value, const std::string& text) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    const auto wanted = ParseInt(text);
    return wanted && *wanted == *i;
  }
  const auto wanted = ParseNumber(text);
  return wanted && NearlyEqual(std::get<float>(value), *wanted);
}

std::string DescribeParams(const EventParams& params) {
  std::string text = "{";
  for (const auto& [key, value] : params) {
    if (text.size() > 1) text += ' ';
    text += key + "=" + std::visit([](auto v) { return fmt::format("{}", v); }, value);
  }
  return text + "}";
}

// Counts the recorded events of the query's name that `matches` accepts; the others of that name
// are listed as `describe` gives them, for the failure message.
template <class Events, class Matches, class Describe>
ConditionOutcome CountEvents(const Events& events, const EventQuery& query, Matches matches, Describe describe) {
  int matching = 0;
  std::vector<std::string> sameName, received;
  for (const auto& event : events) {
    received.push_back(event.name);
    if (event.name != query.name) continue;
    if (matches(event)) ++matching;
    else sameName.push_back(describe(event));
  }
  return query.Outcome(matching, std::move(sameName), received);
}

ConditionOutcome EngineEvent(const Context& context, const EventQuery& query) {
  return CountEvents(
      context.engine().analyticsRecorder().engineEvents(), query,
      [&](const RecordedEngineEvent& event) {
        return (!query.only || event.params.size() == query.filters.size()) &&
               std::all_of(query.filters.begin(), query.filters.end(), [&](const ParameterFilter& f) {
                 const auto it = std::find_if(event.params.begin(), event.params.end(),
                                              [&](const auto& p) { return p.first == f.name; });
                 return it != event.params.end() && ValueMatches(it->second, f.value);
               });
      },
      [](const RecordedEngineEvent& event) { return DescribeParams(event.params); });
}

ConditionOutcome SdkEvent(const Context& context, const EventQuery& query) {
  return CountEvents(
      context.engine().analyticsRecorder().sdkEvents(), query,
      // Every filter must name the event's one parameter with its value.
      [&](const RecordedSdkEvent& event) {
        return (!query.only || (event.parameter ? 1u : 0u) == query.filters.size()) &&
               std::all_of(query.filters.begin(), query.filters.end(), [&](const ParameterFilter& f) {
                 return event.parameter && event.parameter->name == f.name &&
                        ParseInt(f.value) == event.parameter->value;
               });
      },
      [](const RecordedSdkEvent& event) {
        return event.parameter ? fmt::format("{{{}={}}}", event.parameter->name, event.parameter->value)
                               : std::string("{}");
      });
}

// `event A before B`: the first report of A came before the first report of B.
ConditionOutcome EventBefore(const Context& context, const std::string& a, const std::string& b) {
  const auto& events = context.engine().analyticsRecorder().engineEvents();
  const auto first = [&](const std::string& name) {
    return std::find_if(events.begin(), events.end(), [&](const RecordedEngineEvent& e) { return e.name == name; });
  };
  const auto at = first(a), bt = first(b);
  if (at == events.end() || bt == events.end())
    return {false, fmt::format("{} was {}received, {} was {}received", a, at == events.end() ? "not " : "", b,
                               bt == events.end() ? "not " : "")};
  return {at < bt, fmt::format("the first {} is report {}, the first {} report {}", a, at - events.begin() + 1, b,
                               bt - events.begin() + 1)};
}

ConditionOutcome EngineEventOrOrder(const Context& context, const EngineEventQuery& read) {
  if (read.before) return EventBefore(context, read.query.name, *read.before);
  return EngineEvent(context, read.query);
}

}  // namespace

void AddEventConditions(Vocabulary& vocabulary) {
  vocabulary.AddCondition("event", "event NAME [P=V...] [count N], event NAME only [P=V...], event A before B",
                          ReadEngineEventQuery, EngineEventOrOrder);
  vocabulary.AddCondition("sdk-event", "sdk-event NAME [P=V...] [count N], sdk-event NAME only [P=V...]",
                          ReadSdkEventQuery, SdkEvent);
}

}  // namespace ms::scenario
