#pragma once
// UI widget state: rect transforms with their layout rectangle, labels, images, buttons, sliders,
// toggles, canvases and canvas scalers. Headless the state is data; the window draws it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ms {

class Camera;
struct Material;

// A named listener, so the list of what a widget does can be shown ("MainMenuUI.OnPlay").
template <class... Args>
struct Listener {
  std::string name;
  std::function<void(Args...)> call;
};

template <class... Args>
class WidgetEvent {
 public:
  void AddListener(std::string name, std::function<void(Args...)> call) {
    listeners_.push_back({std::move(name), std::move(call)});
  }
  void Invoke(Args... args) const {
    const auto copy = listeners_;  // a listener may change the list
    for (const auto& l : copy) l.call(args...);
  }
  const std::vector<Listener<Args...>>& listeners() const { return listeners_; }

 private:
  std::vector<Listener<Args...>> listeners_;
};

// Binds a listener to a method of a component that may be destroyed before the widget.
template <class T, class... Bound>
std::function<void()> BindHandler(T* target, void (T::*method)(Bound...), Bound... args) {
  return [ref = Ref<T>(target), method, args...]() {
    if (T* t = ref.get()) (t->*method)(args...);
  };
}

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
};

// A typeface the UI draws labels in, by name.
struct Font {
  std::string name;
};

class Text final : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: the default font
  int fontSize = 14;
  Color color = Color::Black();
};

// A simple image fills its rectangle; a filled one is a bar that shows a share, drawn to
// `fillAmount` of its width.
enum class ImageType { Simple, Filled };

class Image final : public Component {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  Color color = Color::White();
  std::shared_ptr<Material> material;
  float fillAmount = 1.0f;
  // A panel or cover that stops taps to whatever lies behind it (see PressRule).
  bool blocksPresses = false;
};

// A canvas image that shows what a camera sees, as a render texture would: the frontend draws
// that camera's picture in the image's rectangle while the camera is on.
class RawImage final : public Component {
 public:
  Ref<Camera> camera;
};

class Button final : public Component {
 public:
  bool interactable = true;
  WidgetEvent<> onClick;

  // What a player can tap: shown, enabled and interactable.
  bool IsClickable() const { return interactable && isActiveAndEnabled(); }
  // A player's tap: runs the click handlers if the button can be tapped; false otherwise.
  bool Press();
};

class Slider final : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  WidgetEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamps to the range; listeners hear of a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

 private:
  float Clamp(float value) const;
  float value_ = 0;
};

class Toggle final : public Component {
 public:
  bool interactable = true;
  WidgetEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  bool isOn_ = true;
};

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Drawn only while enabled; the scene object can be shown or hidden separately.
class Canvas final : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
// How a canvas scaled with the screen's size follows a screen of another shape than its reference:
// width and height blended by `matchWidthOrHeight`; or the smaller of the two ratios, so the whole
// reference screen fits on it (expand); or the larger, so it covers it (shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
};

}  // namespace ms
