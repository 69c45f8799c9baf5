#pragma once
// A mouse click or a finger at a point of the screen, turned into the press of the widget under it.
// The tap must pass the engine's one press rule for a player (PressRule.h): while a full-screen ad
// shows, the ad takes it.

#include "platform/core/Math.h"

namespace ms {

class Engine;
class GameObject;

// `point` in screen pixels, origin bottom left. Presses the frontmost button, flips the toggle or
// moves the slider to the point; false when no widget there can be reached (one scaled away to
// nothing is not there).
bool PressAt(Engine& engine, Vector2 point);

// The widget a tap at `point` would press, or nullptr: the frontmost that the press rule reaches.
GameObject* WidgetAt(const Engine& engine, Vector2 point);

}  // namespace ms
