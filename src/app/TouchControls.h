#pragma once
// A phone's touch screen over the game, as phone shooters lay it out: in a mission a move stick
// wherever a finger lands on the left half, a look pad on the right half (a drag turns the view),
// and fire, reload and pause buttons; several fingers at once, each doing its own job until it
// lifts. Everywhere else a finger is a tap on the widget under it through the engine's one press
// rule, and a tap on a widget is never also a stick or a look. The controls feed the shooter kit's
// touch axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1") before each frame.
//
// Points are screen pixels, origin bottom left; sizes follow the screen's density so the controls
// are the same size under a thumb on every phone.

#include <functional>
#include <map>
#include <optional>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace ms {

class Engine;

class TouchControls {
 public:
  // Look-axis units per density-independent point a finger travels on the look pad (a point is a
  // pixel of a 160 dpi screen, the window's mouse travel).
  static constexpr float kLookAxisPerPoint = 0.1f;

  struct Layout {
    float stickRadius = 0;  // a finger this far from where it landed pushes the stick all the way
    UiRect fire, reload, pause;
  };
  // Where the buttons are on a screen of this size and density.
  static Layout LayoutFor(float width, float height, float dpi);

  // What the finger that landed first on a point may take before the controls do: a full-screen
  // ad's card. True when it took the finger.
  using Interceptor = std::function<bool(Vector2 point)>;

  explicit TouchControls(Engine& engine, Interceptor interceptor = {})
      : engine_(engine), interceptor_(std::move(interceptor)) {}

  void Down(int finger, Vector2 point);
  void Move(int finger, Vector2 point);
  // The finger lifted, or the browser took it back (a system gesture).
  void Up(int finger);
  // Every finger lets go (the page lost focus).
  void ReleaseAll();
  // Sets the axes for the frame about to run; the look travel is used up by it.
  void FeedAxes();

  // Whether a mission is being played, so the stick, the pad and the buttons are there.
  bool live() const;
  Layout layout() const;
  // Where the stick's finger landed and where it is now, while one holds it.
  struct Stick {
    Vector2 origin;
    Vector2 knob;
  };
  std::optional<Stick> stick() const;
  bool firing() const;

 private:
  enum class Role { Consumed, Stick, Look, Fire };
  struct Finger {
    Role role = Role::Consumed;
    Vector2 origin;
    Vector2 last;
  };

  float pixelsPerPoint() const;

  Engine& engine_;
  Interceptor interceptor_;
  std::map<int, Finger> fingers_;
  float lookX_ = 0, lookY_ = 0;
};

}  // namespace ms
