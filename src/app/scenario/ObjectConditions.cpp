/*
 * Answers questions about scene objects and their widgets: active, existing, enabled,
 * interactable, or showing a given text. Each condition looks the object up by name when it runs
 * and returns a truth value together with a sentence on what was found. A missing component is a
 * failure of the condition itself and not a false answer, so it cannot be mistaken for, say, a
 * disabled canvas.
 */
#include "app/scenario/Conditions.h"
#include "app/scenario/Objects.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {

namespace {

ConditionOutcome Active(const Context& context, const std::string& name) {
  const GameObject& object = FindObject(context.engine(), name);
  if (object.activeInHierarchy()) return {true, object.path() + " is active in the hierarchy"};
  // The reason comes from WhyInactive, so the message can say more than that the object is not
  // active.
  return {false, WhyInactive(object)};
}

// The one condition where no match is an answer: `not exists` holds for a destroyed object.
ConditionOutcome Exists(const Context& context, const std::string& name) {
  // Works on the list of matches because an empty list must come back as false. Ambiguity is ruled
  // out first, so front() below is the one object meant.
  const auto matches = MatchObjects(context.engine(), name);
  RequireUnambiguous(matches, name);
  if (matches.empty()) return {false, "no object named " + name};
  return {true, matches.front()->path() + " exists"};
}

ConditionOutcome CanvasEnabled(const Context& context, const std::string& name) {
  GameObject& object = FindObject(context.engine(), name);
  const bool enabled = RequireComponent<Canvas>(object, "Canvas").enabled();
  return {enabled, "the canvas of " + object.path() + (enabled ? " is enabled" : " is disabled")};
}

ConditionOutcome Interactable(const Context& context, const std::string& name) {
  GameObject& object = FindObject(context.engine(), name);
  bool interactable = false;
  // The first component found decides, in the order Button, Toggle, Slider; an object with none of
  // them fails.
  if (const Button* button = object.GetComponent<Button>()) interactable = button->interactable;
  else if (const Toggle* toggle = object.GetComponent<Toggle>()) interactable = toggle->interactable;
  else if (const Slider* slider = object.GetComponent<Slider>()) interactable = slider->interactable;
  else ThrowMissingComponent(object, "Button, Toggle or Slider");
  return {interactable, object.path() + (interactable ? " is interactable" : " is not interactable")};
}

// `text NAME == "T"` for the whole text, `text NAME contains "T"` for a part of it.
struct TextQuery {
  std::string name;
  bool whole = true;
  std::string wanted;
};

TextQuery ReadTextQuery(Arguments& words) {
  TextQuery query{words.Word("NAME"), true, {}};
  const std::string& op = words.Word("operator");
  // The operator is checked while the line is read, so a wrong one is reported with the line and
  // not when the condition runs.
  if (op != "==" && op != "contains") words.Fail("unknown operator '" + op + "' (use == or contains)");
  query.whole = op == "==";
  query.wanted = words.Word("T");
  return query;
}

ConditionOutcome Label(const Context& context, const TextQuery& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  const std::string& text = RequireComponent<Text>(object, "Text").text;
  // For a label reading "Score: 120", contains "120" holds but == "120" does not. Both compare
  // case-sensitively, and contains with an empty text holds for any label.
  const bool holds = query.whole ? text == query.wanted : text.find(query.wanted) != std::string::npos;
  return {holds, "the text of " + object.path() + " is \"" + text + "\""};
}

}  // namespace

void AddObjectConditions(Vocabulary& vocabulary) {
  vocabulary.AddCondition("active", "active NAME", ReadName, Active);
  vocabulary.AddCondition("exists", "exists NAME", ReadName, Exists);
  vocabulary.AddCondition(
      "canvas", "canvas enabled NAME",
      [](Arguments& w) {
        // Takes the fixed word off the line first, so that the next word is the object's name.
        w.Literal("enabled");
        return w.Word("NAME");
      },
      CanvasEnabled);
  vocabulary.AddCondition("interactable", "interactable NAME", ReadName, Interactable);
  vocabulary.AddCondition("text", "text NAME == \"T\", text NAME contains \"T\"", ReadTextQuery, Label);
}

}  // namespace ms::scenario
