/*
 * Turns a screen point into a widget press in two stages: WidgetAt picks the frontmost widget that
 * can be reached, and PressAt passes it to Act with its screen rectangle. Both stages measure with
 * ScreenRectOf, so a slider is set from the rectangle that was hit.
 */
#include "app/PointerPress.h"

#include <algorithm>
#include <climits>

#include "platform/core/Engine.h"
#include "platform/ui/PressRule.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

bool IsWidget(const GameObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<Toggle>() || object.GetComponent<Slider>();
}

int SortingOrderOf(const GameObject& object) {
  // The nearest canvas decides, starting with the object itself; without one, the object sorts
  // behind the rest.
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas->sortingOrder;
  return INT_MIN;
}

void Act(GameObject& object, const UiRect& rect, Vector2 point) {
  if (Button* button = object.GetComponent<Button>()) {
    button->onClick.Invoke();
  } else if (Toggle* toggle = object.GetComponent<Toggle>()) {
    toggle->SetIsOn(!toggle->isOn());
  } else if (Slider* slider = object.GetComponent<Slider>()) {
    const float width = rect.xMax - rect.xMin;
    // With a rectangle from 100 to 300, a point at 150 gives 0.25, so a 0 to 10 slider moves to
    // 2.5. A rectangle without width gives the minimum instead of a division by zero.
    const float t = width > 0 ? std::clamp((point.x - rect.xMin) / width, 0.0f, 1.0f) : 0.0f;
    slider->SetValue(slider->minValue + t * (slider->maxValue - slider->minValue));
  }
}

}  // namespace

GameObject* WidgetAt(const Engine& engine, Vector2 point) {
  GameObject* front = nullptr;
  int frontOrder = INT_MIN;
  // Later objects are drawn over earlier ones on the same canvas order.
  for (GameObject* object : engine.objects()) {
    if (!object->activeInHierarchy() || !IsWidget(*object) || ScaledAway(*object)) continue;
    if (!ScreenRectOf(engine, *object).Contains(point) || !CheckPlayerTap(engine, *object).reaches) continue;
    const int order = SortingOrderOf(*object);
    // A tie passes on to the later object: orders 0, 5, 5, 1 leave the second 5 in front.
    if (front && order < frontOrder) continue;
    front = object;
    frontOrder = order;
  }
  return front;
}

bool PressAt(Engine& engine, Vector2 point) {
  GameObject* front = WidgetAt(engine, point);
  if (!front) return false;
  Act(*front, ScreenRectOf(engine, *front), point);
  return true;
}

}  // namespace ms
