#pragma once
// How much room a label's words take on the screen, as the renderer lays them out: the UI's
// typeface (DejaVu Sans) at a size in pixels, lines broken between words where the next word would
// pass the label's width (a word wider than that keeps a line of its own), each line centred, the
// block centred in the label's rectangle. What checks a screen's layout measures words with this,
// without loading a font.

#include <string_view>

#include "platform/ui/UiRect.h"

namespace ms {

class Engine;
class Text;

struct TextExtent {
  float width = 0;
  float height = 0;
  int lines = 0;
};

// One line of `text` at `pixels`, in pixels.
float LineWidth(std::string_view text, int pixels);
// The distance from one line to the next at `pixels`.
float LineSkip(int pixels);
// The block `text` takes wrapped to `wrapWidth` pixels: as wide as its widest line.
TextExtent MeasureText(std::string_view text, int pixels, float wrapWidth);

// The size a label is drawn at: its font size in its canvas's scale, within what the renderer draws.
int LabelPixels(const Engine& engine, const Text& label);
// Where a label's words stand on the screen (origin bottom left); empty when it has none.
UiRect DrawnTextRect(const Engine& engine, const Text& label);

}  // namespace ms
