#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/scenario/Actions.h"
#include "app/scenario/Conditions.h"
#include "app/scenario/Objects.h"
#include "app/scenario/Values.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {

namespace {

float Component(const Vector3& v, const std::string& axis) { return axis == "x" ? v.x : axis == "y" ? v.y : v.z; }

// position, rotation, scale: local values; a UI object's position is its anchored position.
ConditionOutcome Axis(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  const std::string& axis = condition.args[1];
  const Transform& t = object.transform();
  Vector3 value;
  if (condition.keyword == "position") {
    value = t.localPosition;
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
      value = {rect->anchoredPosition.x, rect->anchoredPosition.y, t.localPosition.z};
  } else if (condition.keyword == "rotation") {
    value = EulerDegrees(t.localRotation);
  } else {
    value = t.localScale;
  }
  const float actual = Component(value, axis);
  return {CompareNumbers(actual, ParseCompareOp(condition.args[2]).value(), condition.NumberArg(3)),
          fmt::format("the {} {} of {} is {}", condition.keyword, axis, object.path(), actual)};
}

ConditionOutcome Fill(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  const float fill = RequireComponent<Image>(object, "Image").fillAmount;
  return {CompareNumbers(fill, ParseCompareOp(condition.args[1]).value(), condition.NumberArg(2)),
          fmt::format("the fill of {} is {}", object.path(), fill)};
}

// An image's colour, else a label's.
ConditionOutcome ColorOf(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  Color color;
  if (const Image* image = object.GetComponent<Image>()) color = image->color;
  else if (const Text* text = object.GetComponent<Text>()) color = text->color;
  else ThrowMissingComponent(object, "Image or Text");
  const std::string actual = ColorText(color);
  return {actual == ColorText(*Color::FromHtml(condition.args[2])), fmt::format("the colour of {} is {}", object.path(), actual)};
}

ConditionOutcome MaterialOf(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  const Image& image = RequireComponent<Image>(object, "Image");
  if (!image.material) return {false, object.path() + " has no material"};
  return {image.material->name == condition.args[2], fmt::format("the material of {} is \"{}\"", object.path(), image.material->name)};
}

ConditionOutcome SliderValue(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  const float value = RequireComponent<Slider>(object, "Slider").value();
  return {CompareNumbers(value, ParseCompareOp(condition.args[1]).value(), condition.NumberArg(2)),
          fmt::format("the slider {} shows {}", object.path(), value)};
}

ConditionOutcome ToggleState(const Context& context, const Condition& condition) {
  GameObject& object = FindObject(context.engine(), condition.args[0]);
  const bool on = RequireComponent<Toggle>(object, "Toggle").isOn();
  return {on == (condition.args[1] == "on"), fmt::format("the toggle {} is {}", object.path(), on ? "on" : "off")};
}

}  // namespace

void AddWidgetConditions(Actions& actions) {
  actions.AddCondition("position", Axis);
  actions.AddCondition("rotation", Axis);
  actions.AddCondition("scale", Axis);
  actions.AddCondition("fill", Fill);
  actions.AddCondition("color", ColorOf);
  actions.AddCondition("material", MaterialOf);
  actions.AddCondition("slider", SliderValue);
  actions.AddCondition("toggle", ToggleState);
}

}  // namespace ms::scenario
