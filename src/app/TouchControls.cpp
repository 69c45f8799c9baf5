/*
 * Turns finger events into axis values the game reads once a frame. Down gives each finger a role
 * in a map keyed by finger id, Move updates its position and gathers look travel, and Up forgets
 * it. FeedAxes then works out the stick and trigger from the fingers still held, writes the axes
 * and clears the travel, so it has to run once before each frame.
 */
#include "app/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "app/PlayerActions.h"
#include "app/PointerPress.h"
#include "kits/TouchAxes.h"
#include "mission/GameplayControl.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "foundation/SceneIndices.h"

namespace ms {

namespace {

// Sizes in density-independent points: a thumb's reach, the phone shooters' usual buttons.
constexpr float kStickRadius = 56;
constexpr float kFireSize = 88;
constexpr float kSmallButton = 56;
constexpr float kMargin = 20;
constexpr float kHudClearance = 120;
constexpr float kBaselineDpi = 160;

UiRect Square(float xMin, float yMin, float size) { return {xMin, yMin, xMin + size, yMin + size}; }

}  // namespace

TouchControls::Layout TouchControls::LayoutFor(float width, float height, float dpi) {
  // Pixels per point: 320 dpi gives 2, so the fire button is 176 pixels wide. The floor of 1 keeps
  // a reported density of zero from shrinking everything to nothing.
  const float unit = std::max(dpi, 1.0f) / kBaselineDpi;
  Layout layout;
  layout.stickRadius = kStickRadius * unit;
  const float fire = kFireSize * unit, small = kSmallButton * unit, margin = kMargin * unit;
  // Fire under the right thumb, reload beside it and pause above, clear of the widgets the game's
  // HUD keeps in the bottom right corner (its ammunition) and the top corners.
  const float bottom = kHudClearance * unit;
  layout.fire = Square(width - margin - fire, bottom, fire);
  layout.reload = Square(layout.fire.xMin - margin - small, bottom, small);
  // The cap keeps pause on a short screen: at 160 dpi it would start at 208 + 40 = 248, but a
  // height of 300 holds it at 244.
  layout.pause = Square(width - margin - small, std::min(layout.fire.yMax + margin * 2, height - small), small);
  return layout;
}

float TouchControls::pixelsPerPoint() const { return std::max(engine_.screen().dpi, 1.0f) / kBaselineDpi; }

TouchControls::Layout TouchControls::layout() const {
  const ScreenState& screen = engine_.screen();
  return LayoutFor(static_cast<float>(screen.width), static_cast<float>(screen.height), screen.dpi);
}

bool TouchControls::live() const {
  if (engine_.loadedScene() != scenes::kGameplay || engine_.time().timeScale() <= 0) return false;
  const GameplayControl* control = GameplayControl::instance.get();
  if (!control) return false;
  const Canvas* canvas = control->GameplayCanvas.get();
  return canvas && canvas->enabled() && canvas->gameObject().activeInHierarchy();
}

void TouchControls::Down(int finger, Vector2 point) {
  Finger& touch = fingers_[finger];
  // Starts as Consumed, so every early return below leaves a finger that neither steers nor fires
  // until it lifts.
  touch = Finger{Role::Consumed, point, point};
  if (interceptor_ && interceptor_(point)) return;
  const bool mission = live();
  if (mission) {
    const Layout buttons = layout();
    if (buttons.fire.Contains(point)) {
      touch.role = Role::Fire;
      return;
    }
    if (buttons.reload.Contains(point)) {
      ReloadWeaponInHand(engine_);
      return;
    }
    if (buttons.pause.Contains(point)) {
      CallPause(engine_);
      return;
    }
  }
  // Outside a mission the press is still tried, but the finger gets no role whatever the result.
  if (PressAt(engine_, point) || !mission) return;
  touch.role = point.x < static_cast<float>(engine_.screen().width) / 2 ? Role::Stick : Role::Look;
}

void TouchControls::Move(int finger, Vector2 point) {
  const auto found = fingers_.find(finger);
  if (found == fingers_.end()) return;
  Finger& touch = found->second;
  if (touch.role == Role::Look) {
    // Moves add up, since several may come between two frames. At 320 dpi a 20 pixel drag is 10
    // points, which adds 1.0.
    const float perPoint = kLookAxisPerPoint / pixelsPerPoint();
    lookX_ += (point.x - touch.last.x) * perPoint;
    lookY_ += (point.y - touch.last.y) * perPoint;
  }
  touch.last = point;
}

// Look travel already gathered stays, so a quick flick that ends before the next frame still turns
// the view.
void TouchControls::Up(int finger) { fingers_.erase(finger); }

void TouchControls::ReleaseAll() {
  fingers_.clear();
  lookX_ = lookY_ = 0;
}

std::optional<TouchControls::Stick> TouchControls::stick() const {
  for (const auto& [id, touch] : fingers_) {
    if (touch.role != Role::Stick) continue;
    const Vector2 offset = touch.last - touch.origin;
    const float length = std::hypot(offset.x, offset.y);
    const float radius = layout().stickRadius;
    // Past the radius the knob stays on the rim in the same direction: with a radius of 56, an
    // offset of (84, 0) is scaled by 56/84 to (56, 0).
    const Vector2 knob = length > radius ? touch.origin + offset * (radius / length) : touch.last;
    return Stick{touch.origin, knob};
  }
  return std::nullopt;
}

bool TouchControls::firing() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](const auto& entry) { return entry.second.role == Role::Fire; });
}

void TouchControls::FeedAxes() {
  // A mission that ends or pauses under a held finger lets go of the stick and the trigger; the
  // finger must land again to take them up.
  if (!live())
    for (auto& [id, touch] : fingers_) touch.role = Role::Consumed;
  // Stays zero with no stick held, so the axes return to rest. Otherwise dividing by the radius
  // gives a length of at most about 1.
  Vector2 move{0, 0};
  if (const auto held = stick()) move = (held->knob - held->origin) * (1 / layout().stickRadius);
  TouchAxes::SetAxis(engine_, "Horizontal", move.x);
  TouchAxes::SetAxis(engine_, "Vertical", move.y);
  TouchAxes::SetAxis(engine_, "Mouse X", lookX_);
  TouchAxes::SetAxis(engine_, "Mouse Y", lookY_);
  TouchAxes::SetAxis(engine_, "Fire1", firing() ? 1.0f : 0.0f);
  lookX_ = lookY_ = 0;
}

}  // namespace ms
