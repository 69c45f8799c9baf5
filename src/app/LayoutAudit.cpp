#include "app/LayoutAudit.h"

#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/ui/PressRule.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// Rounding in a scaled canvas can push an edge a fraction of a pixel past the screen.
constexpr float kTolerance = 1;

// A rect transform as it was made: nothing in the scene has placed or sized it.
bool HasUntouchedLayout(const RectTransform& rect) {
  const RectTransform made;
  return rect.anchorMin == made.anchorMin && rect.anchorMax == made.anchorMax && rect.pivot == made.pivot &&
         rect.anchoredPosition == made.anchoredPosition && rect.sizeDelta == made.sizeDelta;
}

bool Shown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
  return true;
}

bool OnCanvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

bool IsWidget(const GameObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<Toggle>() || object.GetComponent<Slider>();
}

bool IsAncestor(const GameObject& ancestor, const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

const GameObject& RootOf(const GameObject& object) {
  const GameObject* o = &object;
  while (o->parent()) o = o->parent();
  return *o;
}

bool BlocksNow(const GameObject& object) {
  const Image* image = object.GetComponent<Image>();
  return image && image->blocksPresses && image->enabled() && Shown(object);
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::string Describe(const UiRect& r) {
  std::ostringstream text;
  text << "(" << std::lround(r.xMin) << "," << std::lround(r.yMin) << ")-(" << std::lround(r.xMax) << ","
       << std::lround(r.yMax) << ")";
  return text.str();
}

}  // namespace

std::vector<std::string> AuditLayout(const Engine& engine) {
  std::vector<std::string> faults;
  const UiRect screen{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
  std::vector<const GameObject*> tappable;
  std::vector<const GameObject*> blocking;
  for (const GameObject* object : engine.objects()) {
    if (BlocksNow(*object)) blocking.push_back(object);
    if (!object->parent() || !OnCanvas(*object) || !Shown(*object)) continue;
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect) continue;
    if (HasUntouchedLayout(*rect)) {
      faults.push_back(object->path() + " has no layout rectangle");
      continue;
    }
    // A backdrop may reach past the screen's edges; a label or a widget cut off by them may not.
    if (!IsWidget(*object) && !object->GetComponent<Text>()) continue;
    const UiRect at = ScreenRectOf(engine, *object);
    if (at.xMin < screen.xMin - kTolerance || at.yMin < screen.yMin - kTolerance ||
        at.xMax > screen.xMax + kTolerance || at.yMax > screen.yMax + kTolerance)
      faults.push_back(object->path() + " lies off the screen at " + Describe(at));
    if (IsWidget(*object) && CheckPress(engine, *object).reaches) tappable.push_back(object);
  }
  // A widget of the popup's own canvas that the press rule lets through the popup over it is drawn
  // in front of the popup without belonging to it: the popup can be got round. (A canvas of a
  // higher order, such as the overlays', stands in front of every popup by design.)
  for (const GameObject* popup : blocking)
    for (const GameObject* widget : tappable)
      if (&RootOf(*popup) == &RootOf(*widget) && !IsAncestor(*popup, *widget) &&
          ScreenRectOf(engine, *popup).Contains(ScreenRectOf(engine, *widget).center()))
        faults.push_back(widget->path() + " can be tapped through " + popup->path());
  for (std::size_t i = 0; i < tappable.size(); ++i)
    for (std::size_t j = i + 1; j < tappable.size(); ++j) {
      const GameObject& a = *tappable[i];
      const GameObject& b = *tappable[j];
      // A lock on a level button is meant to take that button's taps.
      if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
      if (Overlap(ScreenRectOf(engine, a), ScreenRectOf(engine, b)))
        faults.push_back(a.path() + " and " + b.path() + " overlap, so a tap on one can reach the other");
    }
  return faults;
}

}  // namespace ms
