#include "app/render/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/PointerPress.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// Below this turn (radians) an image is drawn straight.
constexpr float kUnturned = 1e-4f;
const Color kButtonShade{46 / 255.0f, 104 / 255.0f, 170 / 255.0f, 1};
const Color kPanelShade{24 / 255.0f, 32 / 255.0f, 44 / 255.0f, 80 / 255.0f};

// A plain white image with no sprite is one the scene gave no look: panels are drawn as dark
// translucent backdrops, buttons in the button colour. Anything coloured keeps its colour.
Color ShadeOf(const Image& image, bool isButton) {
  if (!image.sprite.empty() || !(image.color == Color::White())) return image.color;
  return isButton ? kButtonShade : kPanelShade;
}

// A hovered button lightens and a held one darkens, so the player sees what a click will press.
Color Highlighted(Color c, bool hovered, bool pressed) {
  const float toward = pressed ? 0.0f : 1.0f;
  const float amount = pressed ? 0.3f : hovered ? 0.18f : 0.0f;
  return {c.r + (toward - c.r) * amount, c.g + (toward - c.g) * amount, c.b + (toward - c.b) * amount, c.a};
}

// How far the object is turned in the screen's plane, in radians counter-clockwise.
float ScreenTurnOf(const GameObject& object) {
  const Vector3 right = object.transform().rotation() * Vector3{1, 0, 0};
  return std::atan2(right.y, right.x);
}

Vector2 PivotIn(const GameObject& object, const UiRect& rect) {
  const RectTransform* layout = object.GetComponent<RectTransform>();
  const Vector2 pivot = layout ? layout->pivot : Vector2{0.5f, 0.5f};
  return {rect.xMin + (rect.xMax - rect.xMin) * pivot.x, rect.yMin + (rect.yMax - rect.yMin) * pivot.y};
}

bool DrawnCanvas(const GameObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return !canvas || canvas->enabled();
}

void DrawSlider(Batch2D& batch, const Slider& slider, const UiRect& r) {
  const float span = slider.maxValue - slider.minValue;
  const float t = span > 0 ? (slider.value() - slider.minValue) / span : 0;
  const float h = r.yMax - r.yMin, w = r.xMax - r.xMin;
  const UiRect track{r.xMin, r.yMin + h * 0.4f, r.xMax, r.yMin + h * 0.6f};
  batch.Fill(track, {0.35f, 0.35f, 0.35f, 1});
  batch.Fill({track.xMin, track.yMin, track.xMin + w * t, track.yMax}, {0.27f, 0.63f, 0.9f, 1});
  const float knob = std::max(6.0f, h * 0.8f);
  const float x = r.xMin + w * t - knob / 2, y = r.yMin + (h - knob) / 2;
  batch.Fill({x, y, x + knob, y + knob}, {0.92f, 0.92f, 0.92f, 1});
}

void DrawToggle(Batch2D& batch, const Toggle& toggle, const UiRect& r) {
  const float side = std::min(r.xMax - r.xMin, r.yMax - r.yMin);
  const float y = r.yMin + (r.yMax - r.yMin - side) / 2;
  const UiRect box{r.xMin, y, r.xMin + side, y + side};
  batch.Fill(box, {0.94f, 0.94f, 0.94f, 1});
  batch.Outline(box, 1, {0.16f, 0.16f, 0.16f, 1});
  if (toggle.isOn())
    batch.Fill({box.xMin + side * 0.2f, box.yMin + side * 0.2f, box.xMax - side * 0.2f, box.yMax - side * 0.2f},
               {0.16f, 0.59f, 0.24f, 1});
}

}  // namespace

void UiLayer::Draw(const Engine& engine, const PointerState& pointer, const CameraImageDrawer& drawCameraImage) {
  hovered_ = pointer.present ? WidgetAt(engine, pointer.position) : nullptr;
  pressed_ = pointer.down;
  drawCameraImage_ = &drawCameraImage;
  // Root canvases (a HUD canvas may hang under a plain object) in sort order; at the same order,
  // in the order the scene made them.
  std::vector<const GameObject*> canvases;
  for (const GameObject* object : engine.objects())
    if (RootCanvasOf(*object) == object) canvases.push_back(object);
  std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
  });
  for (const GameObject* root : canvases) DrawObject({engine, CanvasScale(engine, *root), {}}, *root);
  drawCameraImage_ = nullptr;
}

void UiLayer::DrawObject(const Pass& parentPass, const GameObject& object) {
  if (!object.activeInHierarchy() || !DrawnCanvas(object)) return;
  const UiRect laid = ScreenRectOf(parentPass.engine, object);
  Pass pass = parentPass;
  if (const Vector3 grow = object.transform().localScale; grow.x != 1 || grow.y != 1)
    pass.stretch = pass.stretch.ScaledAbout(PivotIn(object, laid), grow.x, grow.y);
  // Scaled down to nothing, it and all it holds are out of sight.
  if (ScaledAway(object)) return;
  const UiRect rect = pass.stretch.Apply(laid);
  const Button* button = object.GetComponent<Button>();
  if (button && !button->enabled()) button = nullptr;
  const bool hovered = button && button->interactable && &object == hovered_;

  if (const Image* image = object.GetComponent<Image>(); image && image->enabled() && RootCanvasOf(object) != &object) {
    const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    const Color shade = Highlighted(ShadeOf(*image, button != nullptr), hovered, hovered && pressed_);
    const float turn = ScreenTurnOf(object);
    if (std::abs(turn) < kUnturned) {
      batch_.Fill({rect.xMin, rect.yMin, rect.xMin + (rect.xMax - rect.xMin) * fill, rect.yMax}, shade);
    } else {
      // An image turned in the screen's plane (the loading spinner) is its rectangle turned about
      // its pivot, its fill taken along its own width.
      const Vector2 pivot = PivotIn(object, rect);
      const float c = std::cos(turn), s = std::sin(turn);
      const auto corner = [&](float x, float y) {
        const float dx = x - pivot.x, dy = y - pivot.y;
        return Vector2{pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
      };
      const float right = rect.xMin + (rect.xMax - rect.xMin) * fill;
      const Vector2 quad[4] = {corner(rect.xMin, rect.yMin), corner(right, rect.yMin), corner(right, rect.yMax),
                               corner(rect.xMin, rect.yMax)};
      batch_.FillQuad(quad, shade);
    }
  }
  if (const RawImage* view = object.GetComponent<RawImage>(); view && view->enabled() && view->camera &&
                                                             view->camera->isActiveAndEnabled())
    (*drawCameraImage_)(batch_, object, rect);
  if (button) {
    batch_.Outline(rect, 1, {10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 220 / 255.0f});
    if (!button->interactable) batch_.Fill(rect, {60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 150 / 255.0f});
  }
  if (const Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) DrawSlider(batch_, *slider, rect);
  if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->enabled()) DrawToggle(batch_, *toggle, rect);
  const float textScale = pass.scale * std::abs(pass.stretch.scaleY);
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled())
    batch_.Label(text->text, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * textScale)), text->color,
                 rect);
  else if (button && !object.GetComponentInChildren<Text>())
    batch_.Label(object.name(),
                 FittingSize(object.name(), static_cast<int>(std::lround(22 * textScale)), rect.xMax - rect.xMin),
                 Color::White(), rect);

  for (const GameObject* child : object.children()) DrawObject(pass, *child);
}

UiRect UiLayer::Stretch::Apply(const UiRect& r) const {
  // A mirroring scale swaps the edges; the rectangle keeps its minimum first.
  const float x0 = offsetX + scaleX * r.xMin, x1 = offsetX + scaleX * r.xMax;
  const float y0 = offsetY + scaleY * r.yMin, y1 = offsetY + scaleY * r.yMax;
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

int UiLayer::FittingSize(const std::string& text, int fontSize, float width) {
  for (; fontSize > 8; fontSize -= 2)
    if (batch_.atlas().Width(text, fontSize) <= width * 0.94f) break;
  return fontSize;
}

}  // namespace ms
