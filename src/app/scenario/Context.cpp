/*
 * Gives a running step its engine and services and evaluates conditions through the vocabulary,
 * refusing a condition that the vocabulary lacks and applying `not` to the check's answer.
 */
#include "app/scenario/Context.h"

#include "app/GameSession.h"
#include "app/scenario/Vocabulary.h"

namespace ms::scenario {

Failure::Failure(std::string expectedText, std::string foundText)
    : std::runtime_error(foundText), expected(std::move(expectedText)), found(std::move(foundText)) {}

Engine& Context::engine() const { return session_.engine(); }
HeadlessServices& Context::services() const { return session_.services(); }

void Context::RequireAvailable(const Condition& condition) const {
  if (!vocabulary_.FindCondition(condition.keyword))
    throw Failure(condition.text, "the condition '" + condition.keyword + "' is not available in this build");
}

ConditionOutcome Context::Evaluate(const Condition& condition) const {
  RequireAvailable(condition);
  ConditionOutcome outcome;
  try {
    outcome = vocabulary_.FindCondition(condition.keyword)->check(*this, condition);
  } catch (Failure& failure) {
    // Caught by reference, so the bare throw below passes on this same object with the condition's
    // text filled in. An expectation that the check named itself is kept.
    if (failure.expected.empty()) failure.expected = condition.text;
    throw;
  }
  // Reached only when the check gave an answer, so `not` cannot turn a Failure into success.
  if (condition.negated) outcome.holds = !outcome.holds;
  return outcome;
}

}  // namespace ms::scenario
