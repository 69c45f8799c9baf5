/*
 * Builds the basic UI pieces that the scene builders assemble into screens. Canvases, panels,
 * labels and buttons all start from one helper that creates an object and gives it a
 * RectTransform, and the layout helpers rely on that component being there. Callers receive
 * references to the new parts, then position them and attach them to controllers.
 */
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "scenes/GameplaySceneParts.h"

namespace ms::scenes::gameplay {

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
  scaler.matchWidthOrHeight = 0.5f;
  return canvas;
}

// The object must already have a RectTransform. With anchors at opposite corners and no extra
// size, it matches its parent and follows the parent's size.
void FillParent(GameObject& object) {
  RectTransform& rect = *object.GetComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
}

GameObject& MakePanel(Engine& engine, std::string name, GameObject* parent, bool shown, bool blocksPresses) {
  GameObject& panel = UiObject(engine, std::move(name), parent);
  FillParent(panel);
  panel.AddComponent<Image>().blocksPresses = blocksPresses;
  panel.SetActive(shown);
  return panel;
}

void BlockPressesBehind(GameObject& panel) {
  Image* image = panel.GetComponent<Image>();
  // An image that is already there keeps its colour, so a visible panel stays visible; only a
  // newly added one is made clear.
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
  // An empty call registers no listener, so the button can be wired later.
  if (call) button.onClick.AddListener(std::move(listener), std::move(call));
  return button;
}

}  // namespace ms::scenes::gameplay
