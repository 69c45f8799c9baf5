/*
 * Paints notes on an offscreen canvas and judges the result by counting near-white pixels. The
 * empty note goes first, because both paints share one canvas that is cleared only once.
 */
#include "app/desktop/NotePainter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "app/desktop/OffscreenCanvas.h"

namespace ms {
namespace {

// White text pixels on the dark strip near the bottom, and nothing at all for an empty note.
int BrightPixels(const SDL_Surface& surface) {
  // The shifts below need a known channel order, so they read an ARGB copy, which this function
  // owns and frees.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
  int bright = 0;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x];
      if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) ++bright;
    }
  SDL_FreeSurface(argb);
  return bright;
}

TEST(NotePainterTest, ANoteIsTextOnAStripAndNoNoteIsNothing) {
  NotePainter painter(FindUiFont());
  OffscreenCanvas canvas(640, 360);
  // No channel of this background passes 200, so the backdrop itself adds nothing to the count.
  SDL_SetRenderDrawColor(&canvas.renderer(), 60, 90, 120, 255);
  SDL_RenderClear(&canvas.renderer());
  painter.Paint(canvas.renderer(), canvas.width(), canvas.height(), "");
  EXPECT_EQ(BrightPixels(canvas.surface()), 0);

  painter.Paint(canvas.renderer(), canvas.width(), canvas.height(), "Copied to the clipboard");
  EXPECT_GT(BrightPixels(canvas.surface()), 100);
}

}  // namespace
}  // namespace ms
