/*
 * Walks a cursor over the words of one step or condition and turns them into checked values. The
 * readers that need a word take it through Word, which fails when none is left and otherwise moves
 * the cursor on, so the order of calls must be the order of the words. A bad value ends in Fail,
 * which throws. Words left over raise no complaint until End is called, so that call belongs last.
 */
#include "app/scenario/Arguments.h"

#include <algorithm>

#include "app/scenario/DataPath.h"

namespace ms::scenario {

namespace {

// The longest a step may advance the game: one day, so a slip of the keyboard cannot hang a run.
constexpr double kMaxSeconds = 86400;
// 86400 * 30 = 2592000, the figure that the message in Frames spells out; change the two together.
// The product fits an int32.
constexpr std::int32_t kMaxFrames = 86400 * 30;

}  // namespace

const std::string& Arguments::Word(std::string_view what) {
  if (AtEnd()) Fail("missing " + std::string(what));
  // The reference points into the caller's words, not into this object, so it lasts as long as
  // they do. The cursor has moved on even if the caller then rejects the word.
  return words_[at_++];
}

std::int32_t Arguments::Int(std::string_view what) {
  const std::string& word = Word(what);
  const auto value = ParseInt(word);
  if (!value) Fail("bad number '" + word + "' for " + std::string(what) + ", expected a whole number");
  return *value;
}

std::int32_t Arguments::Count(std::string_view what) {
  const std::string& word = Word(what);
  const auto value = ParseInt(word);
  if (!value || *value < 0) Fail("bad number '" + word + "' for " + std::string(what) + ", expected a count (0 or more)");
  return *value;
}

std::int32_t Arguments::Frames() {
  const std::string& word = Word("N");
  const auto value = ParseInt(word);
  if (!value || *value < 0) Fail("bad number '" + word + "' for N, expected a count (0 or more)");
  if (*value > kMaxFrames) Fail("too many frames '" + word + "' for N, at most 2592000 (one day)");
  return *value;
}

// Takes the word from the caller and leaves the cursor alone, so a word already read can be
// checked by the same limits as in Seconds.
double Arguments::Duration(const std::string& word) const {
  const auto value = ParseNumber(word);
  if (!value || *value < 0) Fail("bad number '" + word + "' for S, expected 0 or more");
  if (*value > kMaxSeconds) Fail("too long a time '" + word + "' for S, at most 86400 (one day)");
  return *value;
}

double Arguments::Seconds() { return Duration(Word("S")); }

double Arguments::Number(std::string_view what) {
  const std::string& word = Word(what);
  const auto value = ParseNumber(word);
  if (!value) Fail("bad number '" + word + "' for " + std::string(what));
  return *value;
}

double Arguments::NonNegative(std::string_view what) {
  const std::string& word = Word(what);
  const auto value = ParseNumber(word);
  if (!value || *value < 0) Fail("bad number '" + word + "' for " + std::string(what) + ", expected 0 or more");
  return *value;
}

const std::string& Arguments::OneOf(std::string_view what, std::initializer_list<std::string_view> choices) {
  const std::string& word = Word(what);
  if (std::find(choices.begin(), choices.end(), word) == choices.end()) {
    std::string list;
    // Builds the list for the message: the choices finish and close become "finish or close".
    for (std::string_view choice : choices) list += (list.empty() ? "" : " or ") + std::string(choice);
    Fail("expected " + list + " for " + std::string(what) + ", got '" + word + "'");
  }
  return word;
}

void Arguments::Literal(std::string_view word) {
  // The quotes go into the name, so a missing word reads as "missing 'shown'", like the message
  // for a wrong one.
  const std::string& got = Word("'" + std::string(word) + "'");
  if (got != word) Fail("expected '" + std::string(word) + "', got '" + got + "'");
}

CompareOp Arguments::Op() {
  const std::string& word = Word("operator");
  const auto op = ParseCompareOp(word);
  if (!op) Fail("unknown operator '" + word + "' (use " + std::string(kCompareOps) + ")");
  return *op;
}

MemberName Arguments::Member(std::string_view what) {
  const std::string& target = Word(what);
  // Splits at the first dot, so "A.b.c" gives type "A" and name "b.c". A dot at either end would
  // leave one half empty and is refused.
  const auto dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
    Fail("expected " + std::string(what) + ", got '" + target + "'");
  return {target.substr(0, dot), target.substr(dot + 1)};
}

const std::string& Arguments::DataPath() {
  const std::string& path = Word("PATH");
  // BadDataPath returns the reason for a refusal, and an empty string means the path is accepted.
  // This needs no session, so a bad path is caught while the words are read; ResolveDataPath
  // places it later.
  if (const std::string why = BadDataPath(path); !why.empty()) Fail(why);
  return path;
}

Color Arguments::HtmlColor() {
  const std::string& word = Word("#RRGGBBAA");
  // Nine characters are '#' and eight digits. The length is checked first, so a colour written
  // without its alpha, such as #FF0000, is refused.
  const auto color = word.size() == 9 ? Color::FromHtml(word) : std::nullopt;
  if (!color) Fail("bad colour '" + word + "', expected #RRGGBBAA");
  return *color;
}

std::optional<std::int32_t> Arguments::OptionalCount() {
  // No count and "count 0" differ: nullopt leaves the meaning to the condition, while 0 asks for
  // none at all. Once a word follows, it has to be "count".
  if (AtEnd()) return std::nullopt;
  Literal("count");
  return Count("N");
}

std::span<const std::string> Arguments::Rest() {
  const auto rest = words_.subspan(at_);
  // Marks the words as read, so a later End does not complain about them.
  at_ = words_.size();
  return rest;
}

void Arguments::End() const {
  if (!AtEnd()) Fail("too many arguments (from '" + words_[at_] + "')");
}

void Arguments::Fail(const std::string& message) const {
  throw LineError(message + " (usage: " + std::string(usage_) + ")");
}

std::string ReadName(Arguments& words) { return words.Word("NAME"); }

// The braces evaluate from left to right, so the operator is read before the number; as plain
// function arguments the two could be read in either order.
NumberTest ReadNumberTest(Arguments& words, std::string_view what) { return {words.Op(), words.Number(what)}; }

ObjectNumberTest ReadObjectNumberTest(Arguments& words) {
  return {words.Word("NAME"), ReadNumberTest(words, "V")};
}

}  // namespace ms::scenario
