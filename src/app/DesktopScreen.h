#pragma once
// The screen of a desktop monitor, as the window and its pictures play the game on it.

#include "platform/core/Rendering.h"

namespace ms {

// The window's screen density: the baseline at which a density-independent point is one pixel, so
// what the game sizes in points (a banner's backdrop) matches the ads drawn over it.
inline constexpr float kDesktopDpi = 160;

inline ScreenState DesktopScreen(int width, int height) {
  ScreenState screen;
  screen.SetResolution(width, height);
  screen.dpi = kDesktopDpi;
  return screen;
}

}  // namespace ms
