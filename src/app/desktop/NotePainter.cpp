/*
 * Lays out one strip in the UI's bottom-left coordinates, flips it for SDL's fill, then has the UI
 * painter centre the note in the same rectangle.
 */
#include "app/desktop/NotePainter.h"

#include <SDL.h>

#include <algorithm>

#include "platform/ui/UiRect.h"

namespace ms {

namespace {
constexpr float kStripWidth = 440;
constexpr float kStripHeight = 48;
constexpr float kAboveBottom = 90;  // clear of a bottom banner
constexpr int kTextPixels = 22;
}  // namespace

void NotePainter::Paint(SDL_Renderer& renderer, int width, int height, const std::string& note) {
  if (note.empty()) return;
  // A screen narrower than 440 pixels gets a strip of its full width, so the left edge stays at
  // zero or more; at 1280 it runs from 420 to 860.
  const float w = std::min(kStripWidth, static_cast<float>(width));
  const UiRect strip{(static_cast<float>(width) - w) / 2, kAboveBottom, (static_cast<float>(width) + w) / 2,
                     kAboveBottom + kStripHeight};
  const SDL_FRect rect{strip.xMin, static_cast<float>(height) - strip.yMax, w, kStripHeight};
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&renderer, 16, 18, 24, 230);
  SDL_RenderFillRectF(&renderer, &rect);
  ui_.PaintLabel(renderer, height, note, kTextPixels, Color::White(), strip);
}

}  // namespace ms
