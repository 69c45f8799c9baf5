/*
 * Computes an object's screen rectangle by recursion: the root takes the whole screen, and each
 * level below is placed inside its parent's rectangle. One scale, read from the root's scaler,
 * serves every level. Nothing is cached, so each call reads the object tree and the screen as they
 * stand. Local scale plays no part in these rectangles; it is tested separately, by multiplying it
 * up the parents.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {
constexpr float kReferenceDpi = 96;
constexpr float kUnseenScale = 0.01f;  // at or below it a widget is out of sight

// The root canvas, else the topmost object.
const GameObject& RootOf(const GameObject& object) {
  if (const GameObject* canvas = RootCanvasOf(object)) return *canvas;
  const GameObject* o = &object;
  while (o->parent()) o = o->parent();
  return *o;
}

UiRect Resolve(const GameObject& object, const GameObject& root, const UiRect& screen, float scale) {
  // The root's own rect transform is ignored, even when the root is a plain object with no canvas.
  if (&object == &root || !object.parent()) return screen;
  const UiRect parent = Resolve(*object.parent(), root, screen, scale);
  const RectTransform* rect = object.GetComponent<RectTransform>();
  return rect ? PlaceInParent(*rect, parent, scale) : parent;
}
}  // namespace

const GameObject* RootCanvasOf(const GameObject& object) {
  // The walk goes on past the first hit, so a canvas higher up replaces a nested one, whose scaler
  // then has no say in the rectangle.
  const GameObject* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Canvas>()) canvas = o;
  return canvas;
}

bool ScaledAway(const GameObject& object) {
  float x = 1, y = 1;
  for (const GameObject* o = &object; o; o = o->parent()) {
    const Vector3 scale = o->transform().localScale;
    // Scales multiply up the tree: 0.1 under a parent of 0.05 gives 0.005, out of sight. The
    // absolute value keeps a mirrored object (-1) visible.
    x *= std::abs(scale.x);
    y *= std::abs(scale.y);
  }
  return x <= kUnseenScale || y <= kUnseenScale;
}

UiRect PlaceInParent(const RectTransform& rect, const UiRect& parent, float scale) {
  const float width = parent.xMax - parent.xMin;
  const float height = parent.yMax - parent.yMin;
  const Vector2 anchorMin{parent.xMin + rect.anchorMin.x * width, parent.yMin + rect.anchorMin.y * height};
  const Vector2 anchorMax{parent.xMin + rect.anchorMax.x * width, parent.yMin + rect.anchorMax.y * height};
  // Anchors are fractions of a parent already in pixels, so only sizeDelta and anchoredPosition
  // take the scale. In a parent 0 to 800 wide at scale 2, anchors 0 and 1 with sizeDelta -20 and a
  // centred pivot give a width of 760, from 20 to 780.
  const Vector2 size{anchorMax.x - anchorMin.x + rect.sizeDelta.x * scale,
                     anchorMax.y - anchorMin.y + rect.sizeDelta.y * scale};
  const Vector2 pivot{anchorMin.x + (anchorMax.x - anchorMin.x) * rect.pivot.x + rect.anchoredPosition.x * scale,
                      anchorMin.y + (anchorMax.y - anchorMin.y) * rect.pivot.y + rect.anchoredPosition.y * scale};
  const float xMin = pivot.x - rect.pivot.x * size.x;
  const float yMin = pivot.y - rect.pivot.y * size.y;
  return {xMin, yMin, xMin + size.x, yMin + size.y};
}

float CanvasScale(const Engine& engine, const GameObject& canvasRoot) {
  const CanvasScaler* scaler = canvasRoot.GetComponent<CanvasScaler>();
  if (!scaler) return 1;
  const ScreenState& screen = engine.screen();
  switch (scaler->uiScaleMode) {
    case CanvasScaleMode::ConstantPixelSize: return scaler->scaleFactor;
    case CanvasScaleMode::ConstantPhysicalSize: return screen.dpi / kReferenceDpi;
    case CanvasScaleMode::ScaleWithScreenSize: {
      // A 1600x600 screen against 800x600 gives wide 2 and tall 1: expand takes 1, shrink 2, and a
      // match of 0.5 about 1.41.
      const float wide = static_cast<float>(screen.width) / scaler->referenceResolution.x;
      const float tall = static_cast<float>(screen.height) / scaler->referenceResolution.y;
      switch (scaler->screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(wide, tall);
        case ScreenMatchMode::Shrink: return std::max(wide, tall);
        case ScreenMatchMode::MatchWidthOrHeight: break;
      }
      // Width and height blended on a logarithmic scale, so halving one side and doubling the
      // other at a match of 0.5 leaves the scale at 1.
      const float w = std::log2(wide);
      const float h = std::log2(tall);
      return std::exp2(w + (h - w) * scaler->matchWidthOrHeight);
    }
  }
  return 1;
}

UiRect ScreenRectOf(const Engine& engine, const GameObject& object) {
  const GameObject& root = RootOf(object);
  const UiRect screen{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
  return Resolve(object, root, screen, CanvasScale(engine, root));
}

}  // namespace ms
