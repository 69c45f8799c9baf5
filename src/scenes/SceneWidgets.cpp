#include "scenes/SceneWidgets.h"

#include "platform/core/Engine.h"
#include "platform/ui/TextLayout.h"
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
// On a canvas 720 units high the title is centred at 637 and reaches from about 609 to 665.
constexpr Vector2 kTitleSize{620, 56};
// A popup's backdrop all but hides the screen it stands over.
constexpr Color kPopupBackdrop{0.06f, 0.08f, 0.11f, 0.8f};
}  // namespace

void FillParent(GameObject& object) { Span(object, {0, 0}, {1, 1}); }

// The zero sizeDelta leaves the size to the anchors alone: in a 1280 by 720 parent, {0.25, 0} to
// {0.75, 1} gives 640 by 720.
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

// From {0.5, 0.7} with a step of {0, -0.1} the third object lands at {0.5, 0.5}. No pointer may be
// null; an empty list places nothing.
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

// Only the colour goes: blocksPresses is left as it was. The panel needs an Image, as MakePanel
// gives it.
void ClearBackdrop(GameObject& panel) { panel.GetComponent<Image>()->color = Color{0, 0, 0, 0}; }

// An image that is already there keeps its colour, so a tinted panel stays tinted.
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
  // An empty function is not added, so a button can be made first and get its listener through
  // onClick later.
  if (call) button.onClick.AddListener(std::move(listener), std::move(call));
  return button;
}

GameObject& MakeCard(Engine& engine, GameObject& popup, Vector2 min, Vector2 max) {
  GameObject& card = UiObject(engine, "Card", &popup);
  Span(card, min, max);
  card.AddComponent<Image>().color = kCardColour;
  return card;
}

void MakeOpaque(GameObject& panel, Color colour) { panel.GetComponent<Image>()->color = colour; }

namespace {
// A caption on `value` that stands outside it: anchored to the point `anchor` of the value's
// rectangle, moved by `offset` canvas units, of `size`. It shows and hides with the value.
Text& CaptionOutside(Engine& engine, Text& value, std::string words, Vector2 anchor, Vector2 offset, Vector2 size,
                     int fontSize) {
  Text& caption = MakeLabel(engine, value.gameObject().name() + "Caption", &value.gameObject(), std::move(words));
  caption.fontSize = fontSize;
  caption.color = kDimWordsColour;
  RectTransform& rect = *caption.gameObject().GetComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = offset;
  rect.sizeDelta = size;
  return caption;
}
}  // namespace

Text& CaptionLeftOf(Engine& engine, Text& value, std::string words, int fontSize) {
  const Vector2 size = value.gameObject().GetComponent<RectTransform>()->sizeDelta;
  // Canvas units scale with the words, so their width at the font size holds on every screen.
  const float width = LineWidth(words, fontSize) + static_cast<float>(fontSize) / 2;
  return CaptionOutside(engine, value, std::move(words), {0, 0.5f}, {-width / 2, 0}, {width, size.y}, fontSize);
}

Text& CaptionAbove(Engine& engine, Text& value, std::string words, int fontSize) {
  const Vector2 size = value.gameObject().GetComponent<RectTransform>()->sizeDelta;
  const float height = static_cast<float>(fontSize) * 1.4f;
  return CaptionOutside(engine, value, std::move(words), {0.5f, 1}, {0, height / 2}, {size.x, height}, fontSize);
}

Image& MakeBar(Engine& engine, std::string name, GameObject* parent, Vector2 min, Vector2 max, Color colour) {
  GameObject& track = UiObject(engine, name + "Track", parent);
  Span(track, min, max);
  track.AddComponent<Image>().color = Color{0.08f, 0.09f, 0.12f, 0.7f};
  GameObject& object = UiObject(engine, std::move(name), parent);
  Span(object, min, max);
  Image& bar = object.AddComponent<Image>();
  bar.type = ImageType::Filled;
  bar.color = colour;
  return bar;
}

void GunPicture(Engine& engine, GameObject& frame, int model, bool scoped) {
  // Each part between two corners of the frame, as fractions; a longer barrel and a deeper
  // magazine from one model to the next.
  const float reach = 0.06f * static_cast<float>(model % 5);
  const auto part = [&](const char* name, Vector2 min, Vector2 max, Color colour) {
    GameObject& shape = UiObject(engine, name, &frame);
    Span(shape, min, max);
    shape.AddComponent<Image>().color = colour;
  };
  const Color metal{0.2f, 0.22f, 0.25f, 1}, wood{0.45f, 0.3f, 0.18f, 1}, dark{0.12f, 0.13f, 0.15f, 1};
  part("Stock", {0.04f, 0.42f}, {0.26f, 0.62f}, scoped ? wood : metal);
  part("Body", {0.24f, 0.45f}, {0.62f, 0.68f}, metal);
  part("Barrel", {0.62f, 0.55f}, {0.7f + reach, 0.62f}, dark);
  part("Grip", {0.3f, 0.22f}, {0.38f, 0.46f}, dark);
  part("Magazine", {0.46f, 0.18f + 0.02f * static_cast<float>(model % 3)}, {0.55f, 0.46f}, dark);
  if (scoped) part("Sight", {0.34f, 0.7f}, {0.58f, 0.82f}, dark);
}

}  // namespace ms::scenes
