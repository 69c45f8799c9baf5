#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {

namespace {

// DejaVu Sans, in font units of its 2048 to the em: the advances of the printable ASCII letters
// from the space on, and the ascent plus descent that makes its line.
constexpr int kUnitsPerEm = 2048;
constexpr int kAsciiAdvances[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr int kOtherAdvance = 1303;  // a letter outside ASCII: as wide as a digit
constexpr int kLineUnits = 1901 + 483;
// The sizes the window draws text at.
constexpr int kSmallestPixels = 6;
constexpr int kLargestPixels = 200;

// The advance of each letter of `text` (UTF-8), at `pixels`.
std::vector<float> Advances(std::string_view text, int pixels) {
  std::vector<float> advances;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte of the letter before
    const int units = byte >= 32 && byte < 127 ? kAsciiAdvances[byte - 32] : kOtherAdvance;
    advances.push_back(std::round(static_cast<float>(units) * static_cast<float>(pixels) / kUnitsPerEm));
  }
  return advances;
}

std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (std::size_t from = 0;;) {
    const std::size_t to = text.find(at, from);
    parts.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
    if (to == std::string_view::npos) return parts;
    from = to + 1;
  }
}

// How many lines one paragraph takes at `wrapWidth`: words kept whole where they fit, a word
// wider than a line broken between its letters.
int LinesOf(std::string_view paragraph, int pixels, float wrapWidth) {
  const float space = LineWidth(" ", pixels);
  int lines = 1;
  float used = 0;
  for (std::string_view word : Split(paragraph, ' ')) {
    if (word.empty()) continue;
    const float width = LineWidth(word, pixels);
    if (used > 0 && used + space + width <= wrapWidth) {
      used += space + width;
      continue;
    }
    if (used > 0) ++lines;
    used = 0;
    for (const float letter : Advances(word, pixels)) {
      if (used > 0 && used + letter > wrapWidth) {
        ++lines;
        used = 0;
      }
      used += letter;
    }
  }
  return lines;
}

}  // namespace

float LineWidth(std::string_view text, int pixels) {
  float width = 0;
  for (const float advance : Advances(text, pixels)) width += advance;
  return width;
}

float LineSkip(int pixels) { return std::ceil(static_cast<float>(kLineUnits) * static_cast<float>(pixels) / kUnitsPerEm); }

TextExtent MeasureText(std::string_view text, int pixels, float wrapWidth) {
  if (text.empty()) return {};
  const std::vector<std::string_view> paragraphs = Split(text, '\n');
  float widest = 0;
  int lines = 0;
  for (std::string_view paragraph : paragraphs) {
    widest = std::max(widest, LineWidth(paragraph, pixels));
    lines += LinesOf(paragraph, pixels, std::max(1.0f, wrapWidth));
  }
  const float width = lines > 1 ? std::max(1.0f, wrapWidth) : widest;
  return {width, LineSkip(pixels) * static_cast<float>(lines), lines};
}

int LabelPixels(const Engine& engine, const Text& label) {
  const GameObject* canvas = RootCanvasOf(label.gameObject());
  const float scale = canvas ? CanvasScale(engine, *canvas) : 1;
  return std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)), kSmallestPixels,
                    kLargestPixels);
}

UiRect DrawnTextRect(const Engine& engine, const Text& label) {
  const UiRect rect = ScreenRectOf(engine, label.gameObject());
  const TextExtent extent = MeasureText(label.text, LabelPixels(engine, label), rect.xMax - rect.xMin);
  if (extent.lines == 0) return {};
  const Vector2 centre = rect.center();
  return {centre.x - extent.width / 2, centre.y - extent.height / 2, centre.x + extent.width / 2,
          centre.y + extent.height / 2};
}

}  // namespace ms
