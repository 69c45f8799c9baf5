#pragma once
// The screen of a desktop monitor, as the window and its pictures play the game on it.

#include "platform/core/Rendering.h"

namespace ms {

// A monitor's density: banners and other sizes the game gives in density-independent units come
// out at the size they have on a desktop, not on a phone.
constexpr float kDesktopDpi = 96;

inline ScreenState DesktopScreen(int width, int height) {
  ScreenState screen;
  screen.SetResolution(width, height);
  screen.dpi = kDesktopDpi;
  return screen;
}

}  // namespace ms
