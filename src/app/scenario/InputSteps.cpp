/*
 * Plays the part of the user: presses buttons, flips toggles, moves sliders and calls component
 * handlers by name. The three widget steps share one order: find the object, require the right
 * component, check that a press would reach it, and only then act. The `call` step skips that
 * reach check and goes straight to the handler table of a live component. The `pressable`
 * condition asks the same question as the widget steps but returns the answer instead of failing.
 */
#include "app/scenario/Objects.h"
#include "app/scenario/Steps.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/ui/PressRule.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {

namespace {

// A player's tap: it must reach the widget under the engine's press rule.
void RequireReach(const Engine& engine, const GameObject& object) {
  // Uses the same CheckPress as Pressable, so a step and the condition agree on what can be
  // reached; the check's reason becomes the found part of the failure.
  const PressCheck check = CheckPress(engine, object);
  if (!check.reaches) throw Failure(object.path() + " pressable by a player", check.reason);
}

void Press(Context& context, const std::string& name) {
  GameObject& object = FindObject(context.engine(), name);
  // The component is required before the reach check, so an object of the wrong kind is reported
  // as such and not as unreachable.
  Button& button = RequireComponent<Button>(object, "Button");
  RequireReach(context.engine(), object);
  button.onClick.Invoke();
}

void FlipToggle(Context& context, const std::string& name) {
  GameObject& object = FindObject(context.engine(), name);
  Toggle& toggle = RequireComponent<Toggle>(object, "Toggle");
  RequireReach(context.engine(), object);
  // Flips whatever state the toggle is in, so running the step twice brings back the first state.
  toggle.SetIsOn(!toggle.isOn());
}

struct Slide {
  std::string name;
  double value = 0;
};

void SlideTo(Context& context, const Slide& slide) {
  GameObject& object = FindObject(context.engine(), slide.name);
  Slider& slider = RequireComponent<Slider>(object, "Slider");
  RequireReach(context.engine(), object);
  slider.SetValue(static_cast<float>(slide.value));
}

// `pressable NAME`: a press would reach the object now.
ConditionOutcome Pressable(const Context& context, const std::string& name) {
  const GameObject& object = FindObject(context.engine(), name);
  const PressCheck check = CheckPress(context.engine(), object);
  return {check.reaches, check.reaches ? object.path() + " is pressable" : check.reason};
}

// Builds the form shown in errors: a handler with the parameter types int and string reads as
// TYPE.NAME(int, string), and one without parameters as TYPE.NAME().
std::string Signature(std::string_view type, const Handler& handler) {
  std::string params;
  for (const std::string& p : handler.parameterTypes) params += (params.empty() ? "" : ", ") + p;
  return std::string(type) + "." + handler.name + "(" + params + ")";
}

// `call TYPE.HANDLER [ARG...]`: the handler, and its arguments as written.
struct HandlerCall {
  MemberName handler;
  std::vector<std::string> args;
};

HandlerCall ReadHandlerCall(Arguments& words) {
  HandlerCall call{words.Member("TYPE.HANDLER"), {}};
  const auto rest = words.Rest();
  // Copies the words, so the call owns its arguments and can run after the parsed line is gone.
  call.args.assign(rest.begin(), rest.end());
  return call;
}

void Call(Context& context, const HandlerCall& call) {
  const std::string& type = call.handler.type;
  Component& instance = FindInstance(context.engine(), type);
  const Handler& handler = FindTableEntry(instance.handlers(), type, call.handler.name, "handler");
  // The arguments are still text here and are checked by the handler's invoke, so a bad one
  // appears only when the step runs. The signature in the message shows what the handler takes.
  try {
    handler.invoke(instance, call.args);
  } catch (const HandlerArgumentError& e) {
    throw Failure({}, Signature(type, handler) + ": " + e.what());
  }
}

}  // namespace

void AddInputSteps(Vocabulary& vocabulary) {
  vocabulary.AddStep("press", "press NAME", ReadName, Press);
  vocabulary.AddStep("toggle", "toggle NAME", ReadName, FlipToggle);
  vocabulary.AddStep(
      "slide", "slide NAME VALUE",
      [](Arguments& w) { return Slide{w.Word("NAME"), w.Number("VALUE")}; }, SlideTo);
  vocabulary.AddStep("call", "call TYPE.HANDLER [ARG...]", ReadHandlerCall, Call);
  vocabulary.AddCondition("pressable", "pressable NAME", ReadName, Pressable);
}

}  // namespace ms::scenario
