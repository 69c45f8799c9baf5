#include "app/scenario/Grammar.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "app/NameSuggestions.h"
#include "app/scenario/DataPath.h"
#include "app/scenario/Tokens.h"
#include "app/scenario/Values.h"
#include "platform/core/Math.h"
#include "platform/services/Services.h"

namespace ms::scenario {

namespace {

// The longest a step may advance the game: one day, so a slip of the keyboard cannot hang a run.
constexpr double kMaxSeconds = 86400;
constexpr std::int32_t kMaxFrames = 86400 * 30;

// Why `word` is not a duration in seconds the runner accepts, or empty.
std::string BadDuration(const std::string& word) {
  const auto value = ParseNumber(word);
  if (!value || *value < 0) return "bad number '" + word + "' for S, expected 0 or more";
  if (*value > kMaxSeconds) return "too long a time '" + word + "' for S, at most 86400 (one day)";
  return {};
}

// Reads the arguments of one step or condition in order; every complaint ends with the usage.
class Words {
 public:
  Words(std::span<const std::string> words, std::string_view usage) : words_(words), usage_(usage) {}

  bool AtEnd() const { return at_ == words_.size(); }
  std::size_t left() const { return words_.size() - at_; }
  const std::string& Peek() const { return words_[at_]; }

  const std::string& Next(std::string_view what) {
    if (AtEnd()) Fail("missing " + std::string(what));
    return words_[at_++];
  }
  void Int(std::string_view what) {
    const std::string& word = Next(what);
    if (!ParseInt(word)) Fail("bad number '" + word + "' for " + std::string(what) + ", expected a whole number");
  }
  void Count(std::string_view what) {
    const std::string& word = Next(what);
    const auto value = ParseInt(word);
    if (!value || *value < 0) Fail("bad number '" + word + "' for " + std::string(what) + ", expected a count (0 or more)");
  }
  void Frames() {
    const std::string& word = Next("N");
    const auto value = ParseInt(word);
    if (!value || *value < 0) Fail("bad number '" + word + "' for N, expected a count (0 or more)");
    if (*value > kMaxFrames) Fail("too many frames '" + word + "' for N, at most 2592000 (one day)");
  }
  void Seconds() {
    if (const std::string why = BadDuration(Next("S")); !why.empty()) Fail(why);
  }
  void Number(std::string_view what) {
    const std::string& word = Next(what);
    if (!ParseNumber(word)) Fail("bad number '" + word + "' for " + std::string(what));
  }
  void NonNegative(std::string_view what) {
    const std::string& word = Next(what);
    const auto value = ParseNumber(word);
    if (!value || *value < 0) Fail("bad number '" + word + "' for " + std::string(what) + ", expected 0 or more");
  }
  const std::string& OneOf(std::string_view what, std::initializer_list<std::string_view> choices) {
    const std::string& word = Next(what);
    if (std::find(choices.begin(), choices.end(), word) == choices.end()) {
      std::string list;
      for (std::string_view choice : choices) list += (list.empty() ? "" : " or ") + std::string(choice);
      Fail("expected " + list + " for " + std::string(what) + ", got '" + word + "'");
    }
    return word;
  }
  void Literal(std::string_view word) {
    const std::string& got = Next("'" + std::string(word) + "'");
    if (got != word) Fail("expected '" + std::string(word) + "', got '" + got + "'");
  }
  void Op() {
    const std::string& word = Next("operator");
    if (!ParseCompareOp(word)) Fail("unknown operator '" + word + "' (use " + std::string(kCompareOps) + ")");
  }
  // A value of the store type named by `type`.
  void Value(std::string_view type, std::string_view what) {
    if (type == "int") Int(what);
    else if (type == "float") Number(what);
    else Next(what);
  }
  std::span<const std::string> Rest() {
    const auto rest = words_.subspan(at_);
    at_ = words_.size();
    return rest;
  }
  void End() const {
    if (!AtEnd()) Fail("too many arguments (from '" + words_[at_] + "')");
  }
  [[noreturn]] void Fail(const std::string& message) const {
    throw LineError(message + " (usage: " + std::string(usage_) + ")");
  }

 private:
  std::span<const std::string> words_;
  std::string_view usage_;
  std::size_t at_ = 0;
};

// `P=V` words of an event condition, then an optional `count N`. Any V is accepted: events carry
// numbers, so a filter that no event can meet (a text value, two filters on the SDK's single
// parameter) simply never matches, and its `not` form holds.
void EventFilters(Words& w) {
  while (!w.AtEnd() && w.Peek() != "count") {
    const std::string& word = w.Next("P=V");
    const auto equals = word.find('=');
    if (equals == std::string::npos || equals == 0) w.Fail("expected P=V or count N, got '" + word + "'");
  }
  if (!w.AtEnd()) {
    w.Literal("count");
    w.Count("N");
  }
}

// `TYPE.MEMBER` of `call`, `set` and `field`.
void Member(Words& w, std::string_view what) {
  const std::string& target = w.Next(what);
  const auto dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
    w.Fail("expected " + std::string(what) + ", got '" + target + "'");
}

// A path under the data directory: relative, and never climbing out of it.
void DataPath(Words& w) {
  const std::string& path = w.Next("PATH");
  if (const std::string why = BadDataPath(path); !why.empty()) w.Fail(why);
}

void HtmlColor(Words& w) {
  const std::string& word = w.Next("#RRGGBBAA");
  if (word.size() != 9 || !Color::FromHtml(word)) w.Fail("bad colour '" + word + "', expected #RRGGBBAA");
}

// `P=V...` of an `only` condition: exactly those parameters.
void OnlyFilters(Words& w) {
  while (!w.AtEnd()) {
    const std::string& word = w.Next("P=V");
    const auto equals = word.find('=');
    if (equals == std::string::npos || equals == 0) w.Fail("expected P=V, got '" + word + "'");
  }
}

// `OP X` against a number, `NAME OP V` for an object's number, `OP N` against a count.
void OpNumber(Words& w) {
  w.Op();
  w.Number("X");
}
void NameOpNumber(Words& w) {
  w.Next("NAME");
  w.Op();
  w.Number("V");
}
void OpCount(Words& w) {
  w.Op();
  w.Count("N");
}

void Axis(Words& w) {
  w.Next("NAME");
  w.OneOf("axis", {"x", "y", "z"});
  w.Op();
  w.Number("V");
}

struct ConditionSyntax {
  std::string_view keyword;
  std::string_view usage;
  void (*check)(Words&);
};

const std::vector<ConditionSyntax>& Conditions() {
  static const std::vector<ConditionSyntax> table = {
      {"scene", "scene N", [](Words& w) { w.Count("N"); }},
      {"pref", "pref int|float|string KEY OP VALUE, pref present KEY",
       [](Words& w) {
         const std::string& type = w.OneOf("type", {"int", "float", "string", "present"});
         w.Next("KEY");
         if (type == "present") return;
         w.Op();
         w.Value(type, "VALUE");
       }},
      {"active", "active NAME", [](Words& w) { w.Next("NAME"); }},
      {"exists", "exists NAME", [](Words& w) { w.Next("NAME"); }},
      {"canvas", "canvas enabled NAME",
       [](Words& w) {
         w.Literal("enabled");
         w.Next("NAME");
       }},
      {"interactable", "interactable NAME", [](Words& w) { w.Next("NAME"); }},
      {"pressable", "pressable NAME", [](Words& w) { w.Next("NAME"); }},
      {"text", "text NAME == \"T\", text NAME contains \"T\"",
       [](Words& w) {
         w.Next("NAME");
         const std::string& op = w.Next("operator");
         if (op != "==" && op != "contains") w.Fail("unknown operator '" + op + "' (use == or contains)");
         w.Next("T");
       }},
      {"timescale", "timescale OP X", OpNumber},
      {"volume", "volume OP X", OpNumber},
      {"event", "event NAME [P=V...] [count N], event NAME only [P=V...], event A before B",
       [](Words& w) {
         w.Next("NAME");
         if (!w.AtEnd() && w.Peek() == "only") {
           w.Next("only");
           OnlyFilters(w);
         } else if (!w.AtEnd() && w.Peek() == "before") {
           w.Next("before");
           w.Next("B");
         } else {
           EventFilters(w);
         }
       }},
      {"sdk-event", "sdk-event NAME [P=V...] [count N], sdk-event NAME only [P=V...]",
       [](Words& w) {
         w.Next("NAME");
         if (!w.AtEnd() && w.Peek() == "only") {
           w.Next("only");
           OnlyFilters(w);
         } else {
           EventFilters(w);
         }
       }},
      {"sound", "sound NAME [count N]",
       [](Words& w) {
         w.Next("NAME");
         if (w.AtEnd()) return;
         w.Literal("count");
         w.Count("N");
       }},
      {"field", "field TYPE.FIELD OP VALUE",
       [](Words& w) {
         Member(w, "TYPE.FIELD");
         w.Op();
         w.Next("VALUE");
       }},
      {"position", "position NAME x|y|z OP V", Axis},
      {"rotation", "rotation NAME x|y|z OP V", Axis},
      {"scale", "scale NAME x|y|z OP V", Axis},
      {"fill", "fill NAME OP V", NameOpNumber},
      {"color", "color NAME == #RRGGBBAA",
       [](Words& w) {
         w.Next("NAME");
         w.Literal("==");
         HtmlColor(w);
       }},
      {"material", "material NAME == \"M\"",
       [](Words& w) {
         w.Next("NAME");
         w.Literal("==");
         w.Next("M");
       }},
      {"slider", "slider NAME OP V", NameOpNumber},
      {"toggle", "toggle NAME on|off",
       [](Words& w) {
         w.Next("NAME");
         w.OneOf("state", {"on", "off"});
       }},
      {"hp", "hp NAME OP V", NameOpNumber},
      {"render", "render fog|ambient == #RRGGBBAA, render fog-density|far-clip OP V",
       [](Words& w) {
         const std::string& what = w.OneOf("setting", {"fog", "ambient", "fog-density", "far-clip"});
         if (what == "fog" || what == "ambient") {
           w.Literal("==");
           HtmlColor(w);
         } else {
           w.Op();
           w.Number("V");
         }
       }},
      {"banner", "banner small|large shown|hidden|none",
       [](Words& w) {
         w.OneOf("size", {"small", "large"});
         w.OneOf("state", {"shown", "hidden", "none"});
       }},
      {"backgrounded", "backgrounded [count N]",
       [](Words& w) {
         if (w.AtEnd()) return;
         w.Literal("count");
         w.Count("N");
       }},
      {"shared", "shared \"T\"", [](Words& w) { w.Next("T"); }},
      {"file", "file PATH exists, file PATH contains \"T\", file PATH moved-aside",
       [](Words& w) {
         DataPath(w);
         if (w.OneOf("test", {"exists", "contains", "moved-aside"}) == "contains") w.Next("T");
       }},
      {"frame-rate", "frame-rate == N",
       [](Words& w) {
         w.Op();
         w.Int("N");
       }},
      {"warnings", "warnings OP N", OpCount},
      {"errors", "errors OP N", OpCount},
      {"log", "log \"T\"", [](Words& w) { w.Next("T"); }},
      {"url", "url \"U\", url contains \"T\"",
       [](Words& w) {
         if (w.left() == 2) w.Literal("contains");
         w.Next("U");
       }},
      {"ads", "ads N interstitial|rewarded|appopen shown",
       [](Words& w) {
         w.Count("N");
         w.OneOf("kind", {"interstitial", "rewarded", "appopen"});
         w.Literal("shown");
       }},
  };
  return table;
}

struct StepSyntax {
  std::string_view keyword;
  std::string_view usage;
  void (*check)(Words&, Step&);
};

const std::vector<StepSyntax>& Steps() {
  static const std::vector<StepSyntax> table = {
      {"version", "version V", [](Words& w, Step&) { w.Next("V"); }},
      {"pref set", "pref set int|float|string KEY VALUE",
       [](Words& w, Step&) {
         const std::string& type = w.OneOf("type", {"int", "float", "string"});
         w.Next("KEY");
         w.Value(type, "VALUE");
       }},
      {"pref delete", "pref delete KEY", [](Words& w, Step&) { w.Next("KEY"); }},
      {"boot", "boot", [](Words&, Step&) {}},
      {"start scene", "start scene N", [](Words& w, Step&) { w.Count("N"); }},
      {"wait", "wait S", [](Words& w, Step&) { w.Seconds(); }},
      {"wait until", "wait until COND within S",
       [](Words& w, Step& step) {
         const auto rest = w.Rest();
         if (rest.size() < 2 || rest[rest.size() - 2] != "within") w.Fail("missing 'within S' at the end");
         if (const std::string why = BadDuration(rest.back()); !why.empty()) w.Fail(why);
         step.condition = ParseCondition(rest.first(rest.size() - 2), step.line);
       }},
      {"frames", "frames N", [](Words& w, Step&) { w.Frames(); }},
      {"press", "press NAME", [](Words& w, Step&) { w.Next("NAME"); }},
      {"toggle", "toggle NAME", [](Words& w, Step&) { w.Next("NAME"); }},
      {"slide", "slide NAME VALUE",
       [](Words& w, Step&) {
         w.Next("NAME");
         w.Number("VALUE");
       }},
      {"call", "call TYPE.HANDLER [ARG...]",
       [](Words& w, Step&) {
         Member(w, "TYPE.HANDLER");
         w.Rest();
       }},
      {"set", "set TYPE.FIELD VALUE",
       [](Words& w, Step&) {
         Member(w, "TYPE.FIELD");
         w.Next("VALUE");
       }},
      {"timescale", "timescale X", [](Words& w, Step&) { w.NonNegative("X"); }},
      {"analytics fail", "analytics fail engine|sdk|none",
       [](Words& w, Step&) { w.OneOf("channel", {"engine", "sdk", "none"}); }},
      {"file write", "file write PATH \"TEXT\"",
       [](Words& w, Step&) {
         DataPath(w);
         w.Next("TEXT");
       }},
      {"file delete", "file delete PATH", [](Words& w, Step&) { DataPath(w); }},
      {"file corrupt", "file corrupt PATH", [](Words& w, Step&) { DataPath(w); }},
      {"disk", "disk full|ok", [](Words& w, Step&) { w.OneOf("state", {"full", "ok"}); }},
      {"shot", "shot NAME", [](Words& w, Step&) { w.Next("NAME"); }},
      {"kill enemies", "kill enemies N|all",
       [](Words& w, Step&) {
         if (!w.AtEnd() && w.Peek() == "all") w.Next("N");
         else w.Count("N");
       }},
      {"kill player", "kill player", [](Words&, Step&) {}},
      {"damage player", "damage player N",
       [](Words& w, Step&) { w.NonNegative("N"); }},
      {"focus", "focus lost|gained", [](Words& w, Step&) { w.OneOf("focus", {"lost", "gained"}); }},
      {"network", "network offline|online",
       [](Words& w, Step&) { w.OneOf("reachability", {"offline", "online"}); }},
      {"ads fill", "ads fill none|all", [](Words& w, Step&) { w.OneOf("fill", {"none", "all"}); }},
      {"ads reward", "ads reward finish|close",
       [](Words& w, Step&) { w.OneOf("ending", {"finish", "close"}); }},
      {"clock set", "clock set \"ISO-8601\"",
       [](Words& w, Step&) {
         const std::string& text = w.Next("ISO-8601");
         if (!ParseIsoDateTime(text))
           w.Fail("bad date and time '" + text + "', expected YYYY-MM-DDTHH:MM[:SS] with an optional Z or +HH:MM");
       }},
      {"timezone", "timezone +HH:MM",
       [](Words& w, Step&) {
         const std::string& text = w.Next("+HH:MM");
         if (!ParseUtcOffset(text)) w.Fail("bad UTC offset '" + text + "', expected +HH:MM or -HH:MM from -12:00 to +14:00");
       }},
      {"expect", "expect [not] COND",
       [](Words& w, Step& step) { step.condition = ParseCondition(w.Rest(), step.line); }},
  };
  return table;
}

template <class Table>
auto FindKeyword(const Table& table, std::string_view keyword) {
  return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.keyword == keyword; });
}

// "did you mean ...?" for a first word the format does not know.
template <class Table>
std::string Suggestion(const Table& table, std::string_view first, std::string_view what) {
  std::vector<std::string> sameFirstWord, firstWords;
  for (const auto& entry : table) {
    const std::string_view head = entry.keyword.substr(0, entry.keyword.find(' '));
    if (head == first) sameFirstWord.emplace_back(entry.keyword);
    firstWords.emplace_back(head);
  }
  const auto close = sameFirstWord.empty() ? ClosestNames(first, firstWords, 3, 2) : sameFirstWord;
  if (close.empty()) return "unknown " + std::string(what) + " '" + std::string(first) + "'";
  return "unknown " + std::string(what) + " '" + std::string(first) + "' (did you mean " + JoinNames(close) + "?)";
}

}  // namespace

Condition ParseCondition(std::span<const std::string> words, int line) {
  Condition condition;
  condition.line = line;
  condition.text = JoinWords(words);
  if (!words.empty() && words.front() == "not") {
    condition.negated = true;
    words = words.subspan(1);
  }
  if (words.empty()) throw LineError("missing condition (see the condition table: scene, pref, active, ...)");
  const auto& table = Conditions();
  const auto entry = FindKeyword(table, words.front());
  if (entry == table.end()) throw LineError(Suggestion(table, words.front(), "condition"));
  condition.keyword = words.front();
  Words w(words.subspan(1), entry->usage);
  entry->check(w);
  w.End();
  condition.args.assign(words.begin() + 1, words.end());
  return condition;
}

Step ParseStep(std::span<const std::string> words, int line) {
  const auto& table = Steps();
  auto entry = table.end();
  std::size_t keywordWords = 0;
  if (words.size() >= 2) {
    entry = FindKeyword(table, words[0] + " " + words[1]);
    keywordWords = 2;
  }
  if (entry == table.end()) {
    entry = FindKeyword(table, words.front());
    keywordWords = 1;
  }
  if (entry == table.end()) throw LineError(Suggestion(table, words.front(), "step"));

  Step step;
  step.line = line;
  step.keyword = entry->keyword;
  step.text = JoinWords(words);
  const auto args = words.subspan(keywordWords);
  Words w(args, entry->usage);
  entry->check(w, step);
  w.End();
  step.args.assign(args.begin(), args.end());
  return step;
}

std::string FormatSummary() {
  std::string text = "Steps (one a line; # starts a comment; quote text with blanks):\n  scenario \"NAME\"\n  keep\n";
  for (const StepSyntax& step : Steps()) text += "  " + std::string(step.usage) + "\n";
  text += "Conditions, after expect or wait until (each may be preceded by not):\n";
  for (const ConditionSyntax& condition : Conditions()) text += "  " + std::string(condition.usage) + "\n";
  return text;
}

bool IsStepKeyword(std::string_view keyword) { return FindKeyword(Steps(), keyword) != Steps().end(); }

bool IsConditionKeyword(std::string_view keyword) {
  return FindKeyword(Conditions(), keyword) != Conditions().end();
}

}  // namespace ms::scenario
