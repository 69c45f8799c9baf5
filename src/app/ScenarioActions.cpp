/*
 * Links the keywords of a scenario to the code behind them, through one table for step actions and
 * one for condition checks. The two factory functions fill the tables; afterwards Run and Evaluate
 * look keywords up and pass the context on. A keyword without an entry ends in a ScenarioFailure,
 * because the grammar may know words that a given set of actions does not provide.
 */
#include "app/ScenarioActions.h"

#include <cassert>

#include "app/GameSession.h"
#include "app/ScenarioAdSteps.h"
#include "app/ScenarioMissionSteps.h"
#include "app/ScenarioConditions.h"
#include "app/ScenarioGrammar.h"
#include "app/ScenarioSteps.h"

namespace ms {

// The base class is initialised first and copies foundText for what(); only then is the string
// moved into `found`.
ScenarioFailure::ScenarioFailure(std::string expectedText, std::string foundText)
    : std::runtime_error(foundText), expected(std::move(expectedText)), found(std::move(foundText)) {}

Engine& ScenarioContext::engine() const { return session_.engine(); }
HeadlessServices& ScenarioContext::services() const { return session_.services(); }

// A missing check must fail loudly: if it merely counted as false, a negated condition would pass.
void ScenarioContext::RequireAvailable(const ScenarioCondition& condition) const {
  if (!actions_.condition(condition.keyword))
    throw ScenarioFailure(condition.text, "the condition '" + condition.keyword + "' is not available in this build");
}

// The negation is applied here, so a check must answer for the plain condition, or a `not` would
// cancel itself out.
ConditionOutcome ScenarioContext::Evaluate(const ScenarioCondition& condition) const {
  RequireAvailable(condition);
  ConditionOutcome outcome = (*actions_.condition(condition.keyword))(*this, condition);
  if (condition.negated) outcome.holds = !outcome.holds;
  return outcome;
}

// The insertion stays outside the assert, since asserts vanish in release builds. There a second
// registration is ignored and the first action stays.
void ScenarioActions::AddStep(std::string_view keyword, ScenarioStepAction action) {
  assert(IsScenarioStepKeyword(keyword) && "AddStep: no step of the scenario format has this keyword; add its syntax to ScenarioGrammar first.");
  [[maybe_unused]] const bool added = steps_.emplace(keyword, std::move(action)).second;
  assert(added && "AddStep: this step already has an action; register each keyword once.");
}

void ScenarioActions::ReplaceStep(std::string_view keyword, ScenarioStepAction action) {
  assert(steps_.contains(keyword) && "ReplaceStep: this step has no action yet; use AddStep.");
  steps_.insert_or_assign(std::string(keyword), std::move(action));
}

void ScenarioActions::AddCondition(std::string_view keyword, ScenarioConditionCheck check) {
  assert(IsScenarioConditionKeyword(keyword) &&
         "AddCondition: no condition of the scenario format has this keyword; add its syntax to ScenarioGrammar first.");
  [[maybe_unused]] const bool added = conditions_.emplace(keyword, std::move(check)).second;
  assert(added && "AddCondition: this condition already has a check; register each keyword once.");
}

void ScenarioActions::Run(ScenarioContext& context, const ScenarioStep& step) const {
  const auto it = steps_.find(step.keyword);
  if (it == steps_.end()) throw ScenarioFailure(step.text, "the step '" + step.keyword + "' is not available in this build");
  it->second(context, step);
}

// Null when the keyword has no check. The pointer leads into the table, so it must not outlive
// this object.
const ScenarioConditionCheck* ScenarioActions::condition(std::string_view keyword) const {
  const auto it = conditions_.find(keyword);
  return it == conditions_.end() ? nullptr : &it->second;
}

ScenarioActions CoreScenarioActions() {
  ScenarioActions actions;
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

ScenarioActions StandardScenarioActions() {
  ScenarioActions actions = CoreScenarioActions();
  AddAdSteps(actions);
  AddMissionSteps(actions);
  return actions;
}

}  // namespace ms
