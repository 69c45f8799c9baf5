/*
 * Turns the words of one scenario line into a Step or Condition by looking up its keyword in the
 * shared Format() table. The entry found supplies the reader for the remaining words, and End()
 * then closes the argument list. An unknown keyword becomes a LineError with suggestions, and the
 * same table feeds the help text.
 */
#include "app/scenario/Grammar.h"

#include <vector>

#include "app/NameSuggestions.h"
#include "app/scenario/Arguments.h"
#include "app/scenario/Format.h"
#include "app/scenario/Tokens.h"

namespace ms::scenario {

namespace {

// "did you mean ...?" for a first word the format does not know.
template <class Entries>
std::string Suggestion(const Entries& entries, std::string_view first, std::string_view what) {
  // Keywords that share the first word win over similar spellings. For `file copy` the first word
  // file is known, so file write, file delete and file corrupt are offered; for a misspelt first
  // word the list is empty and the closest first words are used.
  std::vector<std::string> sameFirstWord, firstWords;
  for (const auto& entry : entries) {
    const std::string_view keyword = entry.keyword;
    const std::string_view head = keyword.substr(0, keyword.find(' '));
    if (head == first) sameFirstWord.emplace_back(keyword);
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
  // Joined before `not` is stripped, so the stored text still shows the negation.
  condition.text = JoinWords(words);
  if (!words.empty() && words.front() == "not") {
    condition.negated = true;
    words = words.subspan(1);
  }
  if (words.empty()) throw LineError("missing condition (see the condition table: scene, pref, active, ...)");
  const ConditionEntry* entry = Format().FindCondition(words.front());
  if (!entry) throw LineError(Suggestion(Format().conditions(), words.front(), "condition"));
  condition.keyword = words.front();
  Arguments arguments(words.subspan(1), entry->usage, line);
  condition.arguments = entry->read(arguments);
  // Must come after the entry's reader has taken its words, since whatever is left at this point
  // is not part of the condition.
  arguments.End();
  return condition;
}

Step ParseStep(std::span<const std::string> words, int line) {
  const Vocabulary& format = Format();
  const StepEntry* entry = nullptr;
  std::size_t keywordWords = 0;
  // Two words are tried first, so `kill player` finds its own entry. `press Play` has no two-word
  // entry and falls back to press, with Play left as the argument.
  if (words.size() >= 2) {
    entry = format.FindStep(words[0] + " " + words[1]);
    keywordWords = 2;
  }
  if (!entry) {
    // Needs at least one word: front() on an empty span is undefined, so blank lines must not get
    // here.
    entry = format.FindStep(words.front());
    keywordWords = 1;
  }
  if (!entry) throw LineError(Suggestion(format.steps(), words.front(), "step"));

  Step step;
  step.line = line;
  step.keyword = entry->keyword;
  step.text = JoinWords(words);
  Arguments arguments(words.subspan(keywordWords), entry->usage, line);
  step.arguments = entry->read(arguments);
  arguments.End();
  return step;
}

std::string FormatSummary() {
  // The scenario and keep lines are written by hand because the parser handles them and they have
  // no entry in the table.
  std::string text = "Steps (one a line; # starts a comment; quote text with blanks):\n  scenario \"NAME\"\n  keep\n";
  for (const StepEntry& step : Format().steps()) text += "  " + step.usage + "\n";
  text += "Conditions, after expect or wait until (each may be preceded by not):\n";
  for (const ConditionEntry& condition : Format().conditions()) text += "  " + condition.usage + "\n";
  return text;
}

}  // namespace ms::scenario
