#pragma once
// The keyboard and mouse of the window, turned into what the game reads: taps on widgets through
// the press rule (a full-screen ad's card takes them first: its close button ends the ad early),
// the touch-control axes (WASD for the stick, the mouse for the look pad, the left button for
// fire), R to reload the weapon in hand, Esc to pause and to resume, focus changes. While the
// player looks about in a mission the pointer is captured (relative mouse mode): every motion
// turns the view and the left button fires; in menus, on pause and over the result screens it is
// a free pointer that taps what it is over. Two keys for testers: F9 takes the network off line
// and back, F10 makes ad loads fail (no fill) and succeed again.

#include <set>

#include "app/render/UiLayer.h"

union SDL_Event;

namespace ms {

class Engine;
class HeadlessServices;

class DesktopInput {
 public:
  // Screen pixels of mouse travel per unit of a look axis, as a phone's look pad reports them.
  static constexpr float kLookAxisPerPixel = 0.1f;

  DesktopInput(Engine& engine, HeadlessServices& services) : engine_(engine), services_(services) {}

  // Takes the window's events; false once the player closed the window.
  bool Poll();
  // One event of the window (Poll hands each one here).
  void Handle(const SDL_Event& event);
  // Sets the axes for the frame about to run; the look travel is used up by it.
  void FeedAxes();
  // After a frame: captures the pointer while the player looks about in a mission, frees it
  // elsewhere.
  void FollowGame();
  bool capturing() const { return capturing_; }
  // The free pointer in the game's pixels, for the hover and pressed looks; absent while captured.
  PointerState Pointer() const;
  // Whether the player is looking about in a mission now: the game runs in the player's own view,
  // with no result, pause or ad screen over it.
  static bool Looking(const Engine& engine);

 private:
  float KeyAxis(int negative, int positive) const;
  // A window position (points, origin top left) in the game's screen pixels (origin bottom left).
  Vector2 ToGame(int x, int y) const;
  void ToggleNetwork();
  void ToggleAdFill();

  Engine& engine_;
  HeadlessServices& services_;
  bool quit_ = false;
  std::set<int> held_;         // keys down, by scan code, as the events told
  bool firing_ = false;        // the left button went down off the widgets and is held
  bool lookingRight_ = false;  // the right button is held: look without firing
  float lookX_ = 0, lookY_ = 0;
  bool capturing_ = false;
  Vector2 pointer_{};
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace ms
