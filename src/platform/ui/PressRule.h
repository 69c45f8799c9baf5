#pragma once
// The one rule for whether a tap reaches a widget, as on a touch screen. The scenario runner's
// `press` and `pressable` go through `CheckPress`; the autoplay bot and the desktop window, which
// tap the screen a player sees, through `CheckPlayerTap`.
//
// A tap on a button, toggle or slider reaches it only when
//   - its object is active in the hierarchy and the widget is enabled and interactable;
//   - every canvas above it is enabled (a disabled canvas is not drawn), and the centre of its
//     rectangle lies on the screen (a panel parked off screen cannot be tapped);
//   - no active blocking panel (an Image with `blocksPresses`: covers, popups, overlays) drawn in
//     front of it contains the centre of its rectangle, where the finger lands. In front means on
//     a canvas of a higher sort order, or later in draw order (depth first, parents before their
//     children) at the same order, so a panel never blocks the buttons it holds.
// Handlers called by name (the scenario runner's `call`) are not taps and are not filtered.

#include <string>

namespace ms {

class Engine;
class GameObject;

struct PressCheck {
  bool reaches = false;
  std::string reason;  // why the tap does not reach the widget, when it does not
};

// Whether the tap reaches the widget in the scene, whatever the ad network shows over it.
PressCheck CheckPress(const Engine& engine, const GameObject& object);
// A player's tap on the screen: while a full-screen ad shows, the ad takes every tap, as on a
// phone; otherwise the scene's rule.
PressCheck CheckPlayerTap(const Engine& engine, const GameObject& object);

}  // namespace ms
