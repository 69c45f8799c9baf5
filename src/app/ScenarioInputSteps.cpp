/*
 * Carries out the input steps of a scenario. Pressing, toggling and sliding find an object by
 * name, fetch its widget and check that a player could use it before touching it. The `call` step
 * skips those checks: it finds the one live component of a type and invokes a handler by name with
 * the remaining words as arguments. Problems with names, state or arguments surface as a
 * ScenarioFailure that tells what was expected and what was found.
 */
#include <algorithm>
#include <exception>

#include "app/NameSuggestions.h"
#include "app/ScenarioActions.h"
#include "app/ScenarioObjects.h"
#include "app/ScenarioSteps.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace ms {

namespace {

// A player can only use a widget that is shown, enabled and interactable.
void RequireUsable(const GameObject& object, const Component& widget, bool interactable, std::string_view kind) {
  // The checks run from the hierarchy down to the widget, and the first obstacle is the one
  // reported. `interactable` is a parameter because the widget is seen here only as a Component.
  const std::string expected = object.path() + " usable by a player (active in the hierarchy and interactable)";
  if (const std::string why = WhyInactive(object); !why.empty()) throw ScenarioFailure(expected, why);
  if (!widget.enabled()) throw ScenarioFailure(expected, "the " + std::string(kind) + " of " + object.path() + " is disabled");
  if (!interactable) throw ScenarioFailure(expected, object.path() + " is not interactable");
}

void Press(ScenarioContext& context, const ScenarioStep& step) {
  GameObject& object = FindScenarioObject(context.engine(), step.args[0]);
  Button& button = RequireComponent<Button>(object, "Button");
  RequireUsable(object, button, button.interactable, "Button");
  button.Press();
}

// Inverts the state it finds, so the result depends on what earlier steps left behind.
void FlipToggle(ScenarioContext& context, const ScenarioStep& step) {
  GameObject& object = FindScenarioObject(context.engine(), step.args[0]);
  Toggle& toggle = RequireComponent<Toggle>(object, "Toggle");
  RequireUsable(object, toggle, toggle.interactable, "Toggle");
  toggle.SetIsOn(!toggle.isOn());
}

void Slide(ScenarioContext& context, const ScenarioStep& step) {
  GameObject& object = FindScenarioObject(context.engine(), step.args[0]);
  Slider& slider = RequireComponent<Slider>(object, "Slider");
  RequireUsable(object, slider, slider.interactable, "Slider");
  slider.SetValue(static_cast<float>(step.NumberArg(1)));
}

// The one live instance of the component type, wherever it sits.
Component& FindInstance(const Engine& engine, std::string_view type) {
  std::vector<Component*> instances;
  // Collects every live type name, matching or not, so that a misspelt type can be answered with
  // the closest ones.
  std::vector<std::string> types;
  for (GameObject* object : engine.objects())
    for (const auto& component : object->components()) {
      // Dead components may still be listed on their object; they count neither as instances nor
      // as suggestions.
      if (!component->alive()) continue;
      if (component->typeName() == type) instances.push_back(component.get());
      types.emplace_back(component->typeName());
    }
  const std::string expected = "one live " + std::string(type);
  if (instances.empty())
    throw ScenarioFailure(expected, "no live component of type " + std::string(type) + " (closest types: " +
                                        JoinNames(ClosestNames(type, types)) + ")");
  // Picking one of several would make the scenario depend on object order, so the step fails and
  // lists their paths.
  if (instances.size() > 1) {
    std::vector<std::string> paths;
    for (const Component* c : instances) paths.push_back(c->gameObject().path());
    throw ScenarioFailure(expected, std::to_string(instances.size()) + " live instances, on " + JoinNames(paths));
  }
  return *instances.front();
}

// Builds text such as "Menu.Open(int, string)" for a handler `Open` on `Menu` with those two
// parameter types.
std::string Signature(std::string_view type, const Handler& handler) {
  std::string params;
  for (const std::string& p : handler.parameterTypes) params += (params.empty() ? "" : ", ") + p;
  return std::string(type) + "." + handler.name + "(" + params + ")";
}

void Call(ScenarioContext& context, const ScenarioStep& step) {
  const std::string& target = step.args[0];
  // Splits at the first dot: "MainMenuUI.Play" gives the type "MainMenuUI" and the handler "Play".
  const auto dot = target.find('.');
  const std::string type = target.substr(0, dot);
  const std::string name = target.substr(dot + 1);

  Component& instance = FindInstance(context.engine(), type);
  const HandlerTable& table = instance.handlers();
  // Matches by name alone, so if two handlers share a name the first in the table is used.
  const auto handler = std::find_if(table.begin(), table.end(), [&](const Handler& h) { return h.name == name; });
  if (handler == table.end()) {
    std::vector<std::string> names;
    for (const Handler& h : table) names.push_back(h.name);
    throw ScenarioFailure("a handler " + name + " on " + type,
                          names.empty() ? type + " offers no handlers"
                                        : type + " has no handler " + name + "; its handlers: " + JoinNames(names));
  }
  const std::vector<std::string> args(step.args.begin() + 1, step.args.end());
  // Only argument errors are translated, with the signature added to show which parameters the
  // handler takes. Other exceptions from the handler pass through unchanged.
  try {
    handler->invoke(instance, args);
  } catch (const HandlerArgumentError& e) {
    throw ScenarioFailure(step.text, Signature(type, *handler) + ": " + e.what());
  }
}

}  // namespace

void AddInputSteps(ScenarioActions& actions) {
  actions.AddStep("press", Press);
  actions.AddStep("toggle", FlipToggle);
  actions.AddStep("slide", Slide);
  actions.AddStep("call", Call);
}

}  // namespace ms
