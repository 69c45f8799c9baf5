#pragma once
// The UI widget state of the engine (the loaded scene and the surviving canvases) as the 2D layer
// draws it: image colours and fills (turned with their object, as the spinner turns), labels,
// buttons with their hover and pressed states, sliders and toggles, at the rectangles the scenes
// gave them at the engine's screen size, text scaled by each canvas's scaler. Images the scene
// left plain white (no sprite, no colour of their own) get the window's shades, so white labels
// read; a button with no label of its own shows its object's name, which is its handler's.

#include <functional>
#include <string>

#include "app/render/Batch2D.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace ms {

class Engine;
class GameObject;

// Where the player's pointer is, as the host tells it.
struct PointerState {
  bool present = false;  // over the picture
  Vector2 position;      // screen pixels, origin bottom left
  bool down = false;     // the button held
};

// Draws a canvas image that shows a camera's view (the minimap) in its rectangle.
using CameraImageDrawer = std::function<void(Batch2D&, const GameObject& image, const UiRect& rect)>;

class UiLayer {
 public:
  explicit UiLayer(Batch2D& batch) : batch_(batch) {}

  // Every enabled canvas in sort order; `drawCameraImage` is asked for each shown image that
  // stands for a camera's picture.
  void Draw(const Engine& engine, const PointerState& pointer, const CameraImageDrawer& drawCameraImage);

 private:
  // Where the scales of an object's parents put its drawing (a tween's pop-in shrinks a panel and
  // what it holds about its pivot): screen x to offsetX + scaleX * x, likewise y.
  struct Stretch {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    UiRect Apply(const UiRect& r) const;
    // This stretch after a scale by (x, y) about `pivot`, a point before this stretch.
    Stretch ScaledAbout(Vector2 pivot, float x, float y) const {
      return {scaleX * x, scaleY * y, offsetX + scaleX * pivot.x * (1 - x), offsetY + scaleY * pivot.y * (1 - y)};
    }
  };
  struct Pass {
    const Engine& engine;
    float scale;
    Stretch stretch;
  };
  void DrawObject(const Pass& pass, const GameObject& object);
  // The largest size up to `fontSize` at which `text` fits on one line of `width` pixels.
  int FittingSize(const std::string& text, int fontSize, float width);

  Batch2D& batch_;
  const GameObject* hovered_ = nullptr;
  bool pressed_ = false;
  const CameraImageDrawer* drawCameraImage_ = nullptr;
};

}  // namespace ms
