/*
 * Keeps steps and conditions in two lists in the order they were added and finds them by a linear
 * search on the keyword. The templates in the header wrap typed readers and actions into entries,
 * which end up here. Run is the path from a parsed step to its action, and it completes any
 * failure on the way out.
 */
#include "app/scenario/Vocabulary.h"

#include <algorithm>
#include <cassert>

namespace ms::scenario {

namespace {

// Entries may be const or not, so one search serves both the public lookups and StepToReplace.
template <class Entries>
auto FindKeyword(Entries& entries, std::string_view keyword) {
  const auto it =
      std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.keyword == keyword; });
  return it == entries.end() ? nullptr : &*it;
}

}  // namespace

void Vocabulary::AddStepEntry(StepEntry entry) {
  // Keywords must be unique because a search returns the first match, and a second entry would
  // never be reached.
  assert(!FindStep(entry.keyword) && "AddStep: this step is already in the vocabulary; add each keyword once.");
  steps_.push_back(std::move(entry));
}

void Vocabulary::AddConditionEntry(ConditionEntry entry) {
  assert(!FindCondition(entry.keyword) &&
         "AddCondition: this condition is already in the vocabulary; add each keyword once.");
  conditions_.push_back(std::move(entry));
}

// Only the action is replaced and the reader stays, so the new action must take the type that the
// reader returns.
StepEntry& Vocabulary::StepToReplace(std::string_view keyword, [[maybe_unused]] std::type_index argumentsType) {
  StepEntry* entry = FindKeyword(steps_, keyword);
  assert(entry && "ReplaceStep: this step is not in the vocabulary; add it with AddStep.");
  assert(entry->argumentsType == argumentsType &&
         "ReplaceStep: the new action takes other arguments than the step reads; take the type its entry returns.");
  return *entry;
}

void Vocabulary::Add(const Vocabulary& other) {
  for (const StepEntry& entry : other.steps_) AddStepEntry(entry);
  for (const ConditionEntry& entry : other.conditions_) AddConditionEntry(entry);
}

const StepEntry* Vocabulary::FindStep(std::string_view keyword) const { return FindKeyword(steps_, keyword); }

const ConditionEntry* Vocabulary::FindCondition(std::string_view keyword) const {
  return FindKeyword(conditions_, keyword);
}

void Vocabulary::Run(Context& context, const Step& step) const {
  const StepEntry* entry = FindStep(step.keyword);
  if (!entry) throw Failure(step.text, "the step '" + step.keyword + "' is not available in this build");
  try {
    entry->run(context, step);
  } catch (Failure& failure) {
    // Caught by reference, so the bare throw passes on the same failure with the step's text
    // filled in.
    if (failure.expected.empty()) failure.expected = step.text;
    throw;
  }
}

}  // namespace ms::scenario
