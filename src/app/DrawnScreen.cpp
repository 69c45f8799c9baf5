#include "app/DrawnScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// At or above it an image hides what lies behind it to the eye.
constexpr float kOpaqueAlpha = 0.95f;
// Below this turn (radians) an image is drawn straight, as the renderer draws it.
constexpr float kUnturned = 1e-4f;

bool DrawnCanvas(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return !canvas || canvas->enabled();
}

bool IsWidget(const GameObject& object) {
  return object.GetComponent<Button>() || object.GetComponent<Toggle>() || object.GetComponent<Slider>();
}

// How much an image hides, as the renderer draws it: one the scene left plain white with no
// sprite takes the renderer's shades, solid for a button and a see-through dark for a panel.
float PaintedAlpha(const Image& image, bool isButton) {
  if (!image.sprite.empty() || !(image.color == Color::White())) return image.color.a;
  return isButton ? 1.0f : 0.3f;
}

bool Straight(const GameObject& object) {
  const Vector3 right = object.transform().rotation() * Vector3{1, 0, 0};
  return std::abs(std::atan2(right.y, right.x)) < kUnturned;
}

}  // namespace

bool IsAncestor(const GameObject& ancestor, const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

UiRect Intersection(const UiRect& a, const UiRect& b) {
  return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
}

bool Encloses(const UiRect& outer, const UiRect& inner) {
  return outer.xMin <= inner.xMin && outer.yMin <= inner.yMin && outer.xMax >= inner.xMax && outer.yMax >= inner.yMax;
}

DrawnScreen::DrawnScreen(const Engine& engine) {
  std::vector<const GameObject*> canvases;
  for (const GameObject* object : engine.objects())
    if (RootCanvasOf(*object) == object) canvases.push_back(object);
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (const GameObject* root : canvases) Add(engine, *root);
}

void DrawnScreen::Add(const Engine& engine, const GameObject& object) {
  if (!object.activeInHierarchy() || !DrawnCanvas(object) || ScaledAway(object)) return;
  DrawnItem item;
  item.object = &object;
  item.order = items_.size();
  item.rect = ScreenRectOf(engine, object);
  item.widget = IsWidget(object);
  if (const Text* text = object.GetComponent<Text>();
      text && text->enabled() && !text->text.empty() && text->color.a > 0) {
    item.text = text;
    item.words = DrawnTextRect(engine, *text);
  }
  // A canvas's own image is never painted; it only takes taps.
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled() && RootCanvasOf(object) != &object) {
    if (image->type == ImageType::Filled) item.bar = image;
    item.opaque = PaintedAlpha(*image, object.GetComponent<Button>() != nullptr) >= kOpaqueAlpha &&
                  image->fillAmount >= 1 && Straight(object) && image->type == ImageType::Simple;
  }
  items_.push_back(item);
  for (const GameObject* child : object.children()) Add(engine, *child);
}

bool DrawnScreen::Hidden(const DrawnItem& behind, const UiRect& region) const {
  for (std::size_t i = behind.order + 1; i < items_.size(); ++i) {
    const DrawnItem& cover = items_[i];
    if (cover.opaque && !IsAncestor(*behind.object, *cover.object) && Encloses(cover.rect, region)) return true;
  }
  return false;
}

}  // namespace ms
