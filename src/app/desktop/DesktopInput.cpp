#include "app/desktop/DesktopInput.h"

#include <SDL.h>

#include "app/PlayerActions.h"
#include "app/PointerPress.h"
#include "app/desktop/AdCards.h"
#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/SimulatedAdNetwork.h"

namespace ms {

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
      if (event.key.repeat != 0) break;
      held_.insert(event.key.keysym.scancode);
      // Esc is the phone's back button.
      if (event.key.keysym.sym == SDLK_ESCAPE) CallPause(engine_);
      if (event.key.keysym.sym == SDLK_r) ReloadWeaponInHand(engine_);
      if (event.key.keysym.sym == SDLK_F9) ToggleNetwork();
      if (event.key.keysym.sym == SDLK_F10) ToggleAdFill();
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button == SDL_BUTTON_RIGHT) lookingRight_ = true;
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const Vector2 point{static_cast<float>(event.button.x), static_cast<float>(engine_.screen().height - event.button.y)};
      // A full-screen ad takes the click; else a click on a widget is a tap on it, and anywhere
      // else the left button is the trigger and the look pad.
      if (ClickAdCard(engine_, point)) break;
      if (!PressAt(engine_, point)) firing_ = true;
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) firing_ = false;
      if (event.button.button == SDL_BUTTON_RIGHT) lookingRight_ = false;
      break;
    case SDL_MOUSEMOTION:
      if (firing_ || lookingRight_) {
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
      break;
    default: break;
  }
}

void DesktopInput::ToggleNetwork() {
  const bool offline = services_.reachability == NetworkReachability::NotReachable;
  services_.reachability = offline ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
  engine_.log().Info(offline ? "tester: network on line" : "tester: network off line");
}

void DesktopInput::ToggleAdFill() {
  auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine_.ads());
  if (!network) return;
  SimulatedAdSettings& settings = network->settings();
  settings.fill = !settings.fill;
  engine_.log().Info(settings.fill ? "tester: ads fill" : "tester: ads do not fill");
}

float DesktopInput::KeyAxis(int negative, int positive) const {
  return static_cast<float>(held_.count(positive)) - static_cast<float>(held_.count(negative));
}

void DesktopInput::FeedAxes() {
  TouchAxes::SetAxis("Horizontal", KeyAxis(SDL_SCANCODE_A, SDL_SCANCODE_D));
  TouchAxes::SetAxis("Vertical", KeyAxis(SDL_SCANCODE_S, SDL_SCANCODE_W));
  // Screen y grows downwards; the look pad's y grows upwards.
  TouchAxes::SetAxis("Mouse X", lookX_);
  TouchAxes::SetAxis("Mouse Y", -lookY_);
  TouchAxes::SetAxis("Fire1", firing_ ? 1.0f : 0.0f);
  lookX_ = lookY_ = 0;
}

}  // namespace ms
