#include "app/LayoutAudit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "app/DrawnScreen.h"
#include "app/LayoutAuditChecks.h"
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

const GameObject& RootOf(const GameObject& object) {
  const GameObject* o = &object;
  while (o->parent()) o = o->parent();
  return *o;
}

bool BlocksNow(const DrawnItem& item) {
  const Image* image = item.object->GetComponent<Image>();
  return image && image->blocksPresses && image->enabled();
}

bool OffScreen(const UiRect& at, const UiRect& screen) {
  return at.xMin < screen.xMin - kTolerance || at.yMin < screen.yMin - kTolerance ||
         at.xMax > screen.xMax + kTolerance || at.yMax > screen.yMax + kTolerance;
}

void AuditPlacement(const Engine& engine, const DrawnScreen& screen, std::vector<std::string>& faults) {
  const UiRect edges{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
  for (const DrawnItem& item : screen.items()) {
    const RectTransform* rect = item.object->GetComponent<RectTransform>();
    if (!item.object->parent() || !rect) continue;
    if (HasUntouchedLayout(*rect)) {
      faults.push_back(item.object->path() + " has no layout rectangle");
      continue;
    }
    // A backdrop may reach past the screen's edges; a widget or a label's words cut off by them may not.
    if (item.widget && OffScreen(item.rect, edges))
      faults.push_back(item.object->path() + " lies off the screen at " + Describe(item.rect));
    else if (item.text && OffScreen(item.words, edges))
      faults.push_back(item.object->path() + " lies off the screen at " + Describe(item.words));
  }
}

void AuditTaps(const Engine& engine, const DrawnScreen& screen, std::vector<std::string>& faults) {
  std::vector<const DrawnItem*> tappable;
  std::vector<const DrawnItem*> blocking;
  for (const DrawnItem& item : screen.items()) {
    if (BlocksNow(item)) blocking.push_back(&item);
    if (item.widget && item.object->parent() && CheckPress(engine, *item.object).reaches) tappable.push_back(&item);
  }
  // A widget of the popup's own canvas that the press rule lets through the popup over it is drawn
  // in front of the popup without belonging to it: the popup can be got round. (A canvas of a
  // higher order, such as the overlays', stands in front of every popup by design.)
  for (const DrawnItem* popup : blocking)
    for (const DrawnItem* widget : tappable)
      if (&RootOf(*popup->object) == &RootOf(*widget->object) && !IsAncestor(*popup->object, *widget->object) &&
          popup->rect.Contains(widget->rect.center()))
        faults.push_back(widget->object->path() + " can be tapped through " + popup->object->path());
  for (std::size_t i = 0; i < tappable.size(); ++i)
    for (std::size_t j = i + 1; j < tappable.size(); ++j) {
      const GameObject& a = *tappable[i]->object;
      const GameObject& b = *tappable[j]->object;
      // A lock on a level button is meant to take that button's taps.
      if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
      if (Overlap(tappable[i]->rect, tappable[j]->rect))
        faults.push_back(a.path() + " and " + b.path() + " overlap, so a tap on one can reach the other");
    }
}

}  // namespace

std::string Describe(const UiRect& r) {
  std::ostringstream text;
  text << "(" << std::lround(r.xMin) << "," << std::lround(r.yMin) << ")-(" << std::lround(r.xMax) << ","
       << std::lround(r.yMax) << ")";
  return text.str();
}

bool HasLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::vector<std::string> AuditLayout(const Engine& engine) {
  std::vector<std::string> faults;
  const DrawnScreen screen(engine);
  AuditPlacement(engine, screen, faults);
  AuditTaps(engine, screen, faults);
  AuditWords(screen, faults);
  AuditBars(screen, faults);
  return faults;
}

}  // namespace ms
