#pragma once
// Where a UI object lies on the screen: its rect transform resolved through its parents up to its
// root canvas, in screen pixels (origin bottom left). The press rule and the window both use it.

#include "platform/core/Math.h"

namespace ms {

class Engine;
class GameObject;
class RectTransform;

struct UiRect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  Vector2 center() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  bool Contains(Vector2 point) const { return point.x >= xMin && point.x <= xMax && point.y >= yMin && point.y <= yMax; }
};

// The canvas that puts the object on the screen: the outermost object holding a Canvas among the
// object and its parents (a canvas under a plain scene object is still a screen's canvas); null
// when there is none.
const GameObject* RootCanvasOf(const GameObject& object);

// Scaled down to nothing by its own scale or a parent's (where a pop-in tween starts): not seen on
// the screen, so no pointer reaches it there either.
bool ScaledAway(const GameObject& object);

// A root canvas fills the screen; an object without a rect transform takes its parent's rectangle.
UiRect ScreenRectOf(const Engine& engine, const GameObject& object);

// Where a rect transform lies inside its parent's rectangle, `scale` screen pixels per canvas unit.
UiRect PlaceInParent(const RectTransform& rect, const UiRect& parent, float scale);

// Canvas units per screen pixel of the canvas's scaler (1 without one).
float CanvasScale(const Engine& engine, const GameObject& canvasRoot);

}  // namespace ms
