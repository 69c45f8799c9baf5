/*
 * Keeps two tables from keyword to function, one for the actions of steps and one for the checks
 * of conditions. CoreActions and StandardActions fill them; Run then hands a step to its action,
 * and an action can ask Context::Evaluate about a condition. A keyword without an entry surfaces
 * as a Failure when it is looked up for use, not when the tables are built.
 */
#include "app/scenario/Actions.h"

#include <cassert>

#include "app/GameSession.h"
#include "app/scenario/AdSteps.h"
#include "app/scenario/MissionSteps.h"
#include "app/scenario/Conditions.h"
#include "app/scenario/Grammar.h"
#include "app/scenario/Steps.h"

namespace ms::scenario {

// The base class is initialised first and copies foundText, so moving it into found afterwards
// leaves what() with the same words.
Failure::Failure(std::string expectedText, std::string foundText)
    : std::runtime_error(foundText), expected(std::move(expectedText)), found(std::move(foundText)) {}

Engine& Context::engine() const { return session_.engine(); }
HeadlessServices& Context::services() const { return session_.services(); }

void Context::RequireAvailable(const Condition& condition) const {
  if (!actions_.condition(condition.keyword))
    throw Failure(condition.text, "the condition '" + condition.keyword + "' is not available in this build");
}

ConditionOutcome Context::Evaluate(const Condition& condition) const {
  RequireAvailable(condition);
  ConditionOutcome outcome = (*actions_.condition(condition.keyword))(*this, condition);
  // Checks answer without regard to `not`, so it is applied here, once. Only holds flips: found
  // still says what was seen, and a Failure thrown by the check passes through uninverted.
  if (condition.negated) outcome.holds = !outcome.holds;
  return outcome;
}

void Actions::AddStep(std::string_view keyword, StepAction action) {
  assert(IsStepKeyword(keyword) && "AddStep: no step of the scenario format has this keyword; add its syntax to ScenarioGrammar first.");
  // emplace keeps an entry that is already there, so where asserts are compiled out a second
  // registration leaves the first action in force.
  [[maybe_unused]] const bool added = steps_.emplace(keyword, std::move(action)).second;
  assert(added && "AddStep: this step already has an action; register each keyword once.");
}

void Actions::ReplaceStep(std::string_view keyword, StepAction action) {
  assert(steps_.contains(keyword) && "ReplaceStep: this step has no action yet; use AddStep.");
  // insert_or_assign would also add a missing keyword; only the assert insists that there is one
  // to replace.
  steps_.insert_or_assign(std::string(keyword), std::move(action));
}

void Actions::AddCondition(std::string_view keyword, ConditionCheck check) {
  assert(IsConditionKeyword(keyword) &&
         "AddCondition: no condition of the scenario format has this keyword; add its syntax to ScenarioGrammar first.");
  [[maybe_unused]] const bool added = conditions_.emplace(keyword, std::move(check)).second;
  assert(added && "AddCondition: this condition already has a check; register each keyword once.");
}

void Actions::Run(Context& context, const Step& step) const {
  const auto it = steps_.find(step.keyword);
  if (it == steps_.end()) throw Failure(step.text, "the step '" + step.keyword + "' is not available in this build");
  it->second(context, step);
}

const ConditionCheck* Actions::condition(std::string_view keyword) const {
  const auto it = conditions_.find(keyword);
  return it == conditions_.end() ? nullptr : &it->second;
}

Actions CoreActions() {
  Actions actions;
  AddSessionSteps(actions);
  AddInputSteps(actions);
  AddFieldSteps(actions);
  AddDeviceSteps(actions);
  AddFileSteps(actions);
  AddStateConditions(actions);
  AddObjectConditions(actions);
  AddWidgetConditions(actions);
  AddEventConditions(actions);
  return actions;
}

Actions StandardActions() {
  Actions actions = CoreActions();
  AddAdSteps(actions);
  AddMissionSteps(actions);
  return actions;
}

}  // namespace ms::scenario
