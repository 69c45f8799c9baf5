/*
 * Window events change a small set of flags and sums, and the game reads those once a frame. Poll
 * drains SDL's queue through Handle, which runs one-off actions such as pause or reload at once
 * and keeps held keys, buttons and mouse travel as state. FeedAxes then turns that state into
 * axes, so it belongs after Poll and before the engine's step. FollowGame comes after the step,
 * because it decides from the game's new state whether the pointer is captured, and that decides
 * how the next click is handled.
 */
#include "app/desktop/DesktopInput.h"

#include <SDL.h>

#include "app/AdCards.h"
#include "app/PlayerActions.h"
#include "app/PointerPress.h"
#include "app/render/ViewChoice.h"
#include "kits/FPSPlayer.h"
#include "kits/KitTags.h"
#include "platform/ui/PressRule.h"
#include "platform/ui/Widgets.h"
#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {

namespace {

// Esc on the pause screen is its resume button, pressed as a player would.
bool PressResume(Engine& engine) {
  for (GameObject* object : engine.objects()) {
    // Several objects may carry this name, so inactive ones, and below those a tap would not
    // reach, are passed over and the search goes on.
    if (object->name() != "OnResume" || !object->activeInHierarchy()) continue;
    Button* button = object->GetComponent<Button>();
    if (button && CheckPlayerTap(engine, *object).reaches) return button->Press();
  }
  // False tells the Escape handler that there was nothing to resume, so it pauses instead.
  return false;
}

}  // namespace

bool DesktopInput::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return !quit_;
}

void DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYUP: held_.erase(event.key.keysym.scancode); break;
    case SDL_KEYDOWN:
      // A held key sends repeated presses; without this, holding Escape would flip between pause
      // and resume.
      if (event.key.repeat != 0) break;
      // Movement goes by scan code, the key's place on the keyboard, so WASD keeps its shape on
      // other layouts; the commands below go by the key's symbol.
      held_.insert(event.key.keysym.scancode);
      if (event.key.keysym.sym == SDLK_ESCAPE && !PressResume(engine_)) CallPause(engine_);
      if (event.key.keysym.sym == SDLK_r) ReloadWeaponInHand(engine_);
      if (event.key.keysym.sym == SDLK_F9) ToggleNetwork();
      if (event.key.keysym.sym == SDLK_F10) ToggleAdFill();
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button == SDL_BUTTON_RIGHT) lookingRight_ = true;
      if (event.button.button != SDL_BUTTON_LEFT) break;
      pointerDown_ = true;
      // Captured, the left button is the trigger. Free, a full-screen ad takes the click; else a
      // click on a widget is a tap on it, and anywhere else the left button fires and drags the look.
      if (capturing_) {
        firing_ = true;
        break;
      }
      // The ad card is asked before the widgets, so a click it takes neither taps a button under
      // it nor starts firing.
      const Vector2 point = ToGame(event.button.x, event.button.y);
      if (ClickAdCard(engine_, point)) break;
      if (!PressAt(engine_, point)) firing_ = true;
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) firing_ = pointerDown_ = false;
      if (event.button.button == SDL_BUTTON_RIGHT) lookingRight_ = false;
      break;
    case SDL_MOUSEMOTION:
      pointer_ = ToGame(event.motion.x, event.motion.y);
      pointerInside_ = true;
      if (capturing_ || firing_ || lookingRight_) {
        // Travel is summed because several motions can arrive before one frame: moves of 3 and 5
        // pixels give 0.8.
        lookX_ += static_cast<float>(event.motion.xrel) * kLookAxisPerPixel;
        lookY_ += static_cast<float>(event.motion.yrel) * kLookAxisPerPixel;
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while another window has the keyboard never report their release.
        held_.clear();
        firing_ = lookingRight_ = false;
        engine_.SetFocus(false);
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.SetFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointerInside_ = false;
      break;
    default: break;
  }
}

void DesktopInput::ToggleNetwork() {
  // Any reachable state counts as on line, and coming back always gives the local area network.
  const bool offline = services_.reachability == NetworkReachability::NotReachable;
  services_.reachability = offline ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
  engine_.log().Info(offline ? "tester: network on line" : "tester: network off line");
}

void DesktopInput::ToggleAdFill() {
  auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine_.ads());
  // With any other ad network behind the engine the key does nothing.
  if (!network) return;
  SimulatedAdSettings& settings = network->settings();
  settings.fill = !settings.fill;
  engine_.log().Info(settings.fill ? "tester: ads fill" : "tester: ads do not fill");
}

// Scales from window size to game size, then flips y. In a 1280 by 720 window over a 640 by 360
// game, a click at (320, 180) becomes (160, 270). With no window under the mouse, or a zero size,
// the scale is 1.
Vector2 DesktopInput::ToGame(int x, int y) const {
  int width = engine_.screen().width, height = engine_.screen().height;
  if (SDL_Window* window = SDL_GetMouseFocus()) SDL_GetWindowSize(window, &width, &height);
  const float sx = width > 0 ? static_cast<float>(engine_.screen().width) / static_cast<float>(width) : 1;
  const float sy = height > 0 ? static_cast<float>(engine_.screen().height) / static_cast<float>(height) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(engine_.screen().height) - static_cast<float>(y) * sy};
}

bool DesktopInput::Looking(const Engine& engine) {
  const Camera* camera = ViewCamera(engine);
  const GameObject* player = engine.FindWithTag(kittags::Player);
  const FPSPlayer* body = player ? player->GetComponent<FPSPlayer>() : nullptr;
  // The body is tested for null before it is asked anything, as a scene may have no player. A time
  // scale of 0 also frees the pointer.
  return FirstPersonView(engine, camera) && body && !body->isDead() && engine.time().timeScale() > 0 &&
         engine.hasFocus() && !engine.ads().fullScreenAdShowing() && !WorldCoveredByPanel(engine, camera);
}

void DesktopInput::FollowGame() {
  const bool looking = Looking(engine_);
  // SDL's mouse mode is touched only when the answer changes, not every frame.
  if (looking == capturing_) return;
  capturing_ = looking;
  SDL_SetRelativeMouseMode(looking ? SDL_TRUE : SDL_FALSE);
  // The trigger held when the capture ends is let go: a menu's first click is a tap, not a shot.
  if (!looking) firing_ = false;
}

PointerState DesktopInput::Pointer() const {
  return {pointerInside_ && !capturing_, pointer_, pointerDown_};
}

float DesktopInput::KeyAxis(int negative, int positive) const {
  // A set counts a key as 0 or 1, so the axis is -1, 0 or 1, and opposite keys held together
  // cancel out.
  return static_cast<float>(held_.count(positive)) - static_cast<float>(held_.count(negative));
}

void DesktopInput::FeedAxes() {
  TouchAxes::SetAxis(engine_, "Horizontal", KeyAxis(SDL_SCANCODE_A, SDL_SCANCODE_D));
  TouchAxes::SetAxis(engine_, "Vertical", KeyAxis(SDL_SCANCODE_S, SDL_SCANCODE_W));
  // Screen y grows downwards; the look pad's y grows upwards.
  TouchAxes::SetAxis(engine_, "Mouse X", lookX_);
  TouchAxes::SetAxis(engine_, "Mouse Y", -lookY_);
  TouchAxes::SetAxis(engine_, "Fire1", firing_ ? 1.0f : 0.0f);
  // Travel is spent once fed; left in place, it would keep turning the view after the mouse
  // stopped.
  lookX_ = lookY_ = 0;
}

}  // namespace ms
