/*
 * Maps each ad enum value to fixed text; the views returned point at string literals, so they stay
 * valid for the whole run.
 */
#include "platform/services/AdSdk.h"

namespace ms {

std::string_view AdSizeName(AdSize size) {
  switch (size) {
    case AdSize::Banner: return "Banner";
    case AdSize::MediumRectangle: return "MediumRectangle";
  }
  // Reached only by a value cast from outside the enumerators, since each of those returns inside
  // the switch.
  return "?";
}

std::string_view AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomRight: return "BottomRight";
  }
  return "?";
}

std::string_view ScreenOrientationName(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::Portrait ? "Portrait" : "Landscape";
}

std::string_view AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace ms
