#pragma once
// What each scenario step and condition does, registered by keyword. The grammar knows every step
// of the format; a step runs only once something in this build has given it an action, so a layer
// that brings a new subject (enemies, ads) adds its steps here without touching the runner.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/scenario/Script.h"

namespace ms {
class Engine;
class GameSession;
class HeadlessServices;
}  // namespace ms

namespace ms::scenario {

class Actions;

// A step that did not do what the scenario says. An empty `expected` reads as the step itself.
struct Failure : std::runtime_error {
  Failure(std::string expected, std::string found);
  std::string expected;
  std::string found;
};

// Whether a condition holds, and what was seen, in words for the report.
struct ConditionOutcome {
  bool holds = false;
  std::string found;
};

// What a running step acts on.
class Context {
 public:
  Context(GameSession& session, const Actions& actions) : session_(session), actions_(actions) {}

  GameSession& session() const { return session_; }
  Engine& engine() const;
  HeadlessServices& services() const;

  // The condition now, `not` applied. Throws Failure when it cannot be checked at all
  // (an object name that matches nothing, a condition this build does not provide).
  ConditionOutcome Evaluate(const Condition& condition) const;
  // Throws Failure unless this build provides the condition.
  void RequireAvailable(const Condition& condition) const;

 private:
  GameSession& session_;
  const Actions& actions_;
};

// Throws Failure when the step does not do what it says.
using StepAction = std::function<void(Context&, const Step&)>;
// Says whether the condition holds, `not` left aside; throws Failure when it cannot tell.
using ConditionCheck = std::function<ConditionOutcome(const Context&, const Condition&)>;

class Actions {
 public:
  // `keyword` as the grammar names the step ("wait until", "kill enemies"); once per keyword.
  void AddStep(std::string_view keyword, StepAction action);
  // `keyword` is the condition's first word ("scene", "ads"); once per keyword.
  void AddCondition(std::string_view keyword, ConditionCheck check);
  // Gives a step that already has an action another one (the screenshot command's `shot`).
  void ReplaceStep(std::string_view keyword, StepAction action);

  // Runs the step; fails it when this build has no action for it.
  void Run(Context& context, const Step& step) const;
  const ConditionCheck* condition(std::string_view keyword) const;

 private:
  std::map<std::string, StepAction, std::less<>> steps_;
  std::map<std::string, ConditionCheck, std::less<>> conditions_;
};

// Every step and condition this build provides: the runner's own, then each game layer's. A layer
// brings its steps as one `void AddXSteps(Actions&)` of its own in src/app, listed here
// (an explicit list: a self-registering file in a static library would be dropped by the linker).
Actions StandardActions();
// The runner's own steps and conditions only, without any layer's.
Actions CoreActions();

}  // namespace ms::scenario
