#pragma once
// The steps and conditions of the scenario format. Each is one entry: its keyword, its usage line,
// how its words are read into arguments of the entry's own type, and what it does with them. Both
// halves are given in one call, so a step's syntax and its behaviour cannot drift apart and no
// action counts positions in a list of words. Each family of steps (device, input, files, ads,
// the mission ...) adds its entries in a file of its own; Format.h lists the families.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "app/scenario/Arguments.h"
#include "app/scenario/Context.h"
#include "app/scenario/Script.h"

namespace ms::scenario {

// The arguments of a step that takes none.
struct NoArguments {};

struct StepEntry {
  std::string keyword;  // "wait", "kill enemies": one word or two
  std::string usage;    // "wait until COND within S", for complaints and --help
  std::type_index argumentsType;
  std::function<std::any(Arguments&)> read;
  std::function<void(Context&, const Step&)> run;
};

struct ConditionEntry {
  std::string keyword;  // the first word: "scene", "ads"
  std::string usage;
  std::function<std::any(Arguments&)> read;
  // Whether it holds, `not` left aside.
  std::function<ConditionOutcome(const Context&, const Condition&)> check;
};

class Vocabulary {
 public:
  // `read(Arguments&)` returns the step's arguments, a value of any type; `action(Context&, const
  // A&)` receives them and throws Failure when the step does not do what it says. Once per keyword.
  template <class Read, class Action>
  void AddStep(std::string_view keyword, std::string_view usage, Read read, Action action) {
    using A = std::decay_t<std::invoke_result_t<Read&, Arguments&>>;
    AddStepEntry({std::string(keyword), std::string(usage), typeid(A),
                  [read](Arguments& words) -> std::any { return read(words); },
                  [action](Context& context, const Step& step) { action(context, step.ArgumentsAs<A>()); }});
  }
  // A step without arguments: its usage is its keyword, and `action(Context&)` runs it.
  template <class Action>
  void AddStep(std::string_view keyword, Action action) {
    AddStep(keyword, keyword, [](Arguments&) { return NoArguments{}; },
            [action](Context& context, const NoArguments&) { action(context); });
  }
  // `check(const Context&, const A&)` says whether the condition holds, `not` left aside, and
  // throws Failure when it cannot tell. Once per keyword.
  template <class Read, class Check>
  void AddCondition(std::string_view keyword, std::string_view usage, Read read, Check check) {
    using A = std::decay_t<std::invoke_result_t<Read&, Arguments&>>;
    AddConditionEntry({std::string(keyword), std::string(usage),
                       [read](Arguments& words) -> std::any { return read(words); },
                       [check](const Context& context, const Condition& condition) -> ConditionOutcome {
                         return check(context, condition.ArgumentsAs<A>());
                       }});
  }
  // Gives a step another action on the same arguments, of type A (the screenshot command's `shot`).
  template <class A, class Action>
  void ReplaceStep(std::string_view keyword, Action action) {
    StepToReplace(keyword, typeid(A)).run = [action](Context& context, const Step& step) {
      action(context, step.ArgumentsAs<A>());
    };
  }
  // Every entry of `other` as well (a later family on top of the runner's own).
  void Add(const Vocabulary& other);

  const StepEntry* FindStep(std::string_view keyword) const;
  const ConditionEntry* FindCondition(std::string_view keyword) const;
  // In the order they were added.
  const std::vector<StepEntry>& steps() const { return steps_; }
  const std::vector<ConditionEntry>& conditions() const { return conditions_; }

  // Runs the step; fails it when this vocabulary has no entry for it. A failure that names no
  // expectation names the step.
  void Run(Context& context, const Step& step) const;

 private:
  void AddStepEntry(StepEntry entry);
  void AddConditionEntry(ConditionEntry entry);
  StepEntry& StepToReplace(std::string_view keyword, std::type_index argumentsType);

  std::vector<StepEntry> steps_;
  std::vector<ConditionEntry> conditions_;
};

}  // namespace ms::scenario
