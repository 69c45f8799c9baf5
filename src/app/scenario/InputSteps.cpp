#include "app/scenario/Actions.h"
#include "app/scenario/Objects.h"
#include "app/scenario/Steps.h"
#include "platform/core/Engine.h"
#include "platform/ui/PressRule.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {

namespace {

// A player's tap: it must reach the widget under the engine's press rule.
void RequireReach(const Engine& engine, const GameObject& object) {
  const PressCheck check = CheckPress(engine, object);
  if (!check.reaches) throw Failure(object.path() + " pressable by a player", check.reason);
}

void Press(Context& context, const Step& step) {
  GameObject& object = FindObject(context.engine(), step.args[0]);
  Button& button = RequireComponent<Button>(object, "Button");
  RequireReach(context.engine(), object);
  button.onClick.Invoke();
}

void FlipToggle(Context& context, const Step& step) {
  GameObject& object = FindObject(context.engine(), step.args[0]);
  Toggle& toggle = RequireComponent<Toggle>(object, "Toggle");
  RequireReach(context.engine(), object);
  toggle.SetIsOn(!toggle.isOn());
}

void Slide(Context& context, const Step& step) {
  GameObject& object = FindObject(context.engine(), step.args[0]);
  Slider& slider = RequireComponent<Slider>(object, "Slider");
  RequireReach(context.engine(), object);
  slider.SetValue(static_cast<float>(step.NumberArg(1)));
}

// `pressable NAME`: a press would reach the object now.
ConditionOutcome Pressable(const Context& context, const Condition& condition) {
  const GameObject& object = FindObject(context.engine(), condition.args[0]);
  const PressCheck check = CheckPress(context.engine(), object);
  return {check.reaches, check.reaches ? object.path() + " is pressable" : check.reason};
}

std::string Signature(std::string_view type, const Handler& handler) {
  std::string params;
  for (const std::string& p : handler.parameterTypes) params += (params.empty() ? "" : ", ") + p;
  return std::string(type) + "." + handler.name + "(" + params + ")";
}

void Call(Context& context, const Step& step) {
  const std::string& target = step.args[0];
  const auto dot = target.find('.');
  const std::string type = target.substr(0, dot);
  const std::string name = target.substr(dot + 1);

  Component& instance = FindInstance(context.engine(), type);
  const Handler& handler = FindTableEntry(instance.handlers(), type, name, "handler");
  const std::vector<std::string> args(step.args.begin() + 1, step.args.end());
  try {
    handler.invoke(instance, args);
  } catch (const HandlerArgumentError& e) {
    throw Failure(step.text, Signature(type, handler) + ": " + e.what());
  }
}

}  // namespace

void AddInputSteps(Actions& actions) {
  actions.AddStep("press", Press);
  actions.AddStep("toggle", FlipToggle);
  actions.AddStep("slide", Slide);
  actions.AddStep("call", Call);
  actions.AddCondition("pressable", Pressable);
}

}  // namespace ms::scenario
