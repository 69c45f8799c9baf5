/*
 * Adds the conditions that look at one named object: its transform, image, label, slider or
 * toggle. For each, a reader turns the words into a small query struct, and a check finds the
 * object, reads the live value and returns whether it matches together with a sentence giving the
 * actual value. The checks leave negation to their caller.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/scenario/Conditions.h"
#include "app/scenario/Objects.h"
#include "app/scenario/Values.h"
#include "app/scenario/Vocabulary.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"

namespace ms::scenario {

namespace {

// Whatever is neither x nor y counts as z, so the axis must be validated beforehand, as
// ReadAxisQuery does with OneOf.
float Component(const Vector3& v, const std::string& axis) { return axis == "x" ? v.x : axis == "y" ? v.y : v.z; }

// `NAME x|y|z OP V` of position, rotation and scale.
struct AxisQuery {
  std::string name;
  std::string axis;
  NumberTest test;
};

// Braced initialisers are evaluated from left to right, so the words are taken in the order NAME,
// axis, test. Constructor parentheses would not guarantee that.
AxisQuery ReadAxisQuery(Arguments& words) {
  return {words.Word("NAME"), words.OneOf("axis", {"x", "y", "z"}), ReadNumberTest(words, "V")};
}

// position, rotation, scale: local values; a UI object's position is its anchored position.
ConditionOutcome Axis(const Context& context, const AxisQuery& query, std::string_view what) {
  GameObject& object = FindObject(context.engine(), query.name);
  const Transform& t = object.transform();
  Vector3 value;
  if (what == "position") {
    value = t.localPosition;
    // The anchored position has only x and y, so z still comes from the transform.
    if (const RectTransform* rect = object.GetComponent<RectTransform>())
      value = {rect->anchoredPosition.x, rect->anchoredPosition.y, t.localPosition.z};
  } else if (what == "rotation") {
    // Rotation is stored as a quaternion, so it is converted to degrees before one axis is picked.
    value = EulerDegrees(t.localRotation);
  } else {
    // Any other name lands here; AddWidgetConditions passes only position, rotation and scale.
    value = t.localScale;
  }
  const float actual = Component(value, query.axis);
  // The message states the actual value whether or not the test holds, so it can also explain a
  // failed negated condition.
  return {query.test.Holds(actual), fmt::format("the {} {} of {} is {}", what, query.axis, object.path(), actual)};
}

ConditionOutcome Fill(const Context& context, const ObjectNumberTest& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  const float fill = RequireComponent<Image>(object, "Image").fillAmount;
  return {query.test.Holds(fill), fmt::format("the fill of {} is {}", object.path(), fill)};
}

// `NAME == X` of colour and material.
struct ObjectEquals {
  std::string name;
  std::string wanted;
};

// An image's colour, else a label's.
ConditionOutcome ColorOf(const Context& context, const ObjectEquals& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  Color color;
  // An object with both components is judged by its image; the label counts only when there is no
  // image.
  if (const Image* image = object.GetComponent<Image>()) color = image->color;
  else if (const Text* text = object.GetComponent<Text>()) color = text->color;
  else ThrowMissingComponent(object, "Image or Text");
  // Comparing text makes the match exact to a byte per channel: 0.5 and 0.501 both become 80 and
  // are equal.
  const std::string actual = ColorText(color);
  return {actual == query.wanted, fmt::format("the colour of {} is {}", object.path(), actual)};
}

ConditionOutcome MaterialOf(const Context& context, const ObjectEquals& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  const Image& image = RequireComponent<Image>(object, "Image");
  // An image without a material gives a plain no instead of an error, unlike an object without an
  // image.
  if (!image.material) return {false, object.path() + " has no material"};
  return {image.material->name == query.wanted,
          fmt::format("the material of {} is \"{}\"", object.path(), image.material->name)};
}

ConditionOutcome SliderValue(const Context& context, const ObjectNumberTest& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  const float value = RequireComponent<Slider>(object, "Slider").value();
  return {query.test.Holds(value), fmt::format("the slider {} shows {}", object.path(), value)};
}

// `NAME on|off`.
struct ToggleQuery {
  std::string name;
  bool on = false;
};

ConditionOutcome ToggleState(const Context& context, const ToggleQuery& query) {
  GameObject& object = FindObject(context.engine(), query.name);
  const bool on = RequireComponent<Toggle>(object, "Toggle").isOn();
  // The query holds the wanted state, so "off" is met by equality and needs no negation.
  return {on == query.on, fmt::format("the toggle {} is {}", object.path(), on ? "on" : "off")};
}

}  // namespace

void AddWidgetConditions(Vocabulary& vocabulary) {
  // Three conditions share one reader and one check. The lambda copies the view, which stays valid
  // after the loop because it points at a string literal.
  for (std::string_view what : {"position", "rotation", "scale"})
    vocabulary.AddCondition(what, std::string(what) + " NAME x|y|z OP V", ReadAxisQuery,
                            [what](const Context& c, const AxisQuery& query) { return Axis(c, query, what); });
  vocabulary.AddCondition("fill", "fill NAME OP V", ReadObjectNumberTest, Fill);
  vocabulary.AddCondition(
      "color", "color NAME == #RRGGBBAA",
      [](Arguments& w) {
        // The wanted value starts empty and is filled only after the literal, since the words must
        // be consumed in the order they are written.
        ObjectEquals query{w.Word("NAME"), {}};
        w.Literal("==");
        // The wanted colour goes through the same ColorText as the actual one, so both sides are
        // upper-case hex with alpha.
        query.wanted = ColorText(w.HtmlColor());
        return query;
      },
      ColorOf);
  vocabulary.AddCondition(
      "material", "material NAME == \"M\"",
      [](Arguments& w) {
        ObjectEquals query{w.Word("NAME"), {}};
        w.Literal("==");
        // The name is kept as written, so it is compared exactly, case included.
        query.wanted = w.Word("M");
        return query;
      },
      MaterialOf);
  vocabulary.AddCondition("slider", "slider NAME OP V", ReadObjectNumberTest, SliderValue);
  // OneOf admits only the two states, so anything other than "on" here is "off".
  vocabulary.AddCondition(
      "toggle", "toggle NAME on|off",
      [](Arguments& w) { return ToggleQuery{w.Word("NAME"), w.OneOf("state", {"on", "off"}) == "on"}; }, ToggleState);
}

}  // namespace ms::scenario
