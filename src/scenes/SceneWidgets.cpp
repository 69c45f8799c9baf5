#include "scenes/SceneWidgets.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms::scenes {

GameObject& UiObject(Engine& engine, std::string name, GameObject* parent) {
  GameObject& object = engine.CreateObject(std::move(name), parent);
  object.AddComponent<RectTransform>();
  return object;
}

Canvas& MakeCanvas(Engine& engine, std::string name, int sortingOrder) {
  GameObject& object = UiObject(engine, std::move(name), nullptr);
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1280, 720};
  // The whole reference screen fits on any screen, so a layout that reads at 1280 by 720 reads on
  // a wider, a squarer or an upright one too, its widgets only further apart.
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  return canvas;
}

namespace {
constexpr int kTitleFontSize = 40;
// Under the top banner's strip, which takes the top right corner.
constexpr Vector2 kTitleCentre{0.5f, 0.885f};
constexpr Vector2 kTitleSize{620, 56};
// A popup's backdrop all but hides the screen it stands over.
constexpr Color kPopupBackdrop{0.06f, 0.08f, 0.11f, 0.8f};
}  // namespace

void FillParent(GameObject& object) { Span(object, {0, 0}, {1, 1}); }

void Span(GameObject& object, Vector2 min, Vector2 max) {
  RectTransform& rect = *object.GetComponent<RectTransform>();
  rect.anchorMin = min;
  rect.anchorMax = max;
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {};
  rect.sizeDelta = {0, 0};
}

void PlaceAt(GameObject& object, Vector2 anchor, Vector2 size) {
  RectTransform& rect = *object.GetComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {};
  rect.sizeDelta = size;
}

void Stack(const std::vector<GameObject*>& objects, Vector2 first, Vector2 step, Vector2 size) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const float n = static_cast<float>(i);
    PlaceAt(*objects[i], {first.x + step.x * n, first.y + step.y * n}, size);
  }
}

Text& Caption(Engine& engine, GameObject& owner, std::string words, int fontSize) {
  Text& label = MakeLabel(engine, "Label", &owner, std::move(words));
  label.fontSize = fontSize;
  FillParent(label.gameObject());
  return label;
}

Text& Title(Engine& engine, GameObject& panel, std::string words) {
  Text& title = MakeLabel(engine, "Title", &panel, std::move(words));
  title.fontSize = kTitleFontSize;
  PlaceAt(title.gameObject(), kTitleCentre, kTitleSize);
  return title;
}

GameObject& MakePanel(Engine& engine, std::string name, GameObject* parent, bool shown, bool blocksPresses) {
  GameObject& panel = UiObject(engine, std::move(name), parent);
  FillParent(panel);
  Image& backdrop = panel.AddComponent<Image>();
  backdrop.blocksPresses = blocksPresses;
  if (blocksPresses) backdrop.color = kPopupBackdrop;
  panel.SetActive(shown);
  return panel;
}

void ClearBackdrop(GameObject& panel) { panel.GetComponent<Image>()->color = Color{0, 0, 0, 0}; }

void BlockPressesBehind(GameObject& panel) {
  Image* image = panel.GetComponent<Image>();
  if (!image) {
    image = &panel.AddComponent<Image>();
    image->color = Color{0, 0, 0, 0};  // a clear backdrop: it only takes the taps
  }
  image->blocksPresses = true;
  FillParent(panel);
}

Text& MakeLabel(Engine& engine, std::string name, GameObject* parent, std::string text) {
  Text& label = UiObject(engine, std::move(name), parent).AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = 28;
  label.color = Color::White();
  return label;
}

Button& MakeButton(Engine& engine, std::string name, GameObject* parent, std::string listener,
                   std::function<void()> call) {
  GameObject& object = UiObject(engine, std::move(name), parent);
  object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();
  if (call) button.onClick.AddListener(std::move(listener), std::move(call));
  return button;
}

}  // namespace ms::scenes
