/*
 * Paints labels onto an offscreen canvas and compares the pixels they light with the block
 * MeasureText predicts for the same text, size and width. Ink finds the lit area, and the test
 * checks that it stays inside the block yet fills enough of it.
 */
#include "app/desktop/UiPainter.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "app/desktop/OffscreenCanvas.h"
#include "platform/ui/TextLayout.h"

namespace ms {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The lit pixels' bounding box, origin bottom left as the layout's rectangles have it.
UiRect Ink(const SDL_Surface& surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_ARGB8888, 0);
  // Starts inside out, so a picture with nothing lit keeps xMax at -1, which the test uses to
  // detect an empty drawing.
  UiRect ink{kWidth, kHeight, -1, -1};
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      // Rows are pitch bytes apart, which can exceed four bytes per pixel, so the row offset is
      // added before the cast.
      const std::uint32_t p =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x];
      // Green alone is enough for white on black; values under 60 are taken as unlit, which leaves
      // out faint glyph edges.
      if ((p >> 8 & 0xFF) < 60) continue;
      // Flips the row: y 0 becomes 719 and y 719 becomes 0. The maxima add 1 to cover the whole
      // pixel.
      const float bottom = static_cast<float>(kHeight - 1 - y);
      ink = {std::min(ink.xMin, static_cast<float>(x)), std::min(ink.yMin, bottom),
             std::max(ink.xMax, static_cast<float>(x + 1)), std::max(ink.yMax, bottom + 1)};
    }
  SDL_FreeSurface(argb);
  return ink;
}

// The layout check measures words without the font (platform/ui/TextLayout): the painter must draw
// them inside the block it measures, across most of a single line's width and on as many lines.
TEST(UiPainterTest, WordsAreDrawnWhereTheLayoutCheckMeasuresThem) {
  UiPainter painter(FindUiFont());
  struct Case {
    const char* text;
    int pixels;
    float width;
  };
  for (const Case& c : {Case{"MISSION SHOOTER", 40, 900}, Case{"Tap PLAY to start your first mission", 22, 1000},
                        Case{"Only 1 Ads Left To Watch To Get 6000 Gold", 28, 300}, Case{"0 / 4", 28, 120},
                        Case{"Want to unlock weapon by 1500 Gold", 24, 600}}) {
    OffscreenCanvas canvas(kWidth, kHeight);
    SDL_SetRenderDrawColor(&canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(&canvas.renderer());
    const UiRect rect{100, 200, 100 + c.width, 520};
    painter.PaintLabel(canvas.renderer(), kHeight, c.text, c.pixels, Color::White(), rect);
    SDL_RenderPresent(&canvas.renderer());
    const UiRect ink = Ink(canvas.surface());
    const TextExtent extent = MeasureText(c.text, c.pixels, c.width);
    const Vector2 centre = rect.center();
    // The text is expected centred in its rectangle: for the 900 wide case the centre is (550,
    // 360).
    const UiRect block{centre.x - extent.width / 2, centre.y - extent.height / 2, centre.x + extent.width / 2,
                       centre.y + extent.height / 2};
    ASSERT_GE(ink.xMax, 0) << c.text << " drew nothing";
    EXPECT_GE(ink.xMin, block.xMin - 2) << c.text;
    EXPECT_LE(ink.xMax, block.xMax + 2) << c.text;
    EXPECT_GE(ink.yMin, block.yMin - 2) << c.text;
    EXPECT_LE(ink.yMax, block.yMax + 2) << c.text;
    if (extent.lines == 1) {
      EXPECT_GT(ink.xMax - ink.xMin, 0.9f * extent.width) << c.text;
    }
    // Half a line of slack allows for glyphs shorter than the line: three lines must span over 2.5
    // skips, which two could not.
    EXPECT_GT(ink.yMax - ink.yMin, LineSkip(c.pixels) * (static_cast<float>(extent.lines) - 0.5f)) << c.text;
  }
}

}  // namespace
}  // namespace ms
