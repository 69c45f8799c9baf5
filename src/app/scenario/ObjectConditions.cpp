#include "app/scenario/Actions.h"
#include "app/scenario/Conditions.h"
#include "app/scenario/Objects.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {

namespace {

ConditionOutcome Active(const Context& context, const Condition& condition) {
  const GameObject& object = FindObject(context.engine(), condition.args[0]);
  if (object.activeInHierarchy()) return {true, object.path() + " is active in the hierarchy"};
  return {false, WhyInactive(object)};
}

// The one condition where no match is an answer: `not exists` holds for a destroyed object.
ConditionOutcome Exists(const Context& context, const Condition& condition) {
  const std::string& name = condition.args[0];
  const auto matches = MatchObjects(context.engine(), name);
  RequireUnambiguous(matches, name);
  if (matches.empty()) return {false, "no object named " + name};
  return {true, matches.front()->path() + " exists"};
}

ConditionOutcome CanvasEnabled(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[1]);
  const bool enabled = RequireComponent<Canvas>(object, "Canvas").enabled();
  return {enabled, "the canvas of " + object.path() + (enabled ? " is enabled" : " is disabled")};
}

ConditionOutcome Interactable(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  bool interactable = false;
  if (const Button* button = object.GetComponent<Button>()) interactable = button->interactable;
  else if (const Toggle* toggle = object.GetComponent<Toggle>()) interactable = toggle->interactable;
  else if (const Slider* slider = object.GetComponent<Slider>()) interactable = slider->interactable;
  else ThrowMissingComponent(object, "Button, Toggle or Slider");
  return {interactable, object.path() + (interactable ? " is interactable" : " is not interactable")};
}

ConditionOutcome Label(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  const std::string& text = RequireComponent<Text>(object, "Text").text;
  const std::string& wanted = condition.args[2];
  const bool holds = condition.args[1] == "==" ? text == wanted : text.find(wanted) != std::string::npos;
  return {holds, "the text of " + object.path() + " is \"" + text + "\""};
}

}  // namespace

void AddObjectConditions(Actions& actions) {
  actions.AddCondition("active", Active);
  actions.AddCondition("exists", Exists);
  actions.AddCondition("canvas", CanvasEnabled);
  actions.AddCondition("interactable", Interactable);
  actions.AddCondition("text", Label);
}

}  // namespace ms::scenario
