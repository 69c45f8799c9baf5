#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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
// The letters outside ASCII that the screens use, and a digit's width for any other.
constexpr std::pair<char32_t, int> kOtherAdvances[] = {{U'\u2605', 1836}};  // the rating's star
constexpr int kOtherAdvance = 1303;
constexpr int kLineUnits = 1901 + 483;
// The sizes the renderer draws text at.
constexpr int kSmallestPixels = 6;
constexpr int kLargestPixels = 200;

// The letter of UTF-8 text at `at`, which it moves past.
char32_t NextLetter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t letter = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more && at < text.size(); ++i) letter = letter << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
  return letter;
}

// How wide one letter (UTF-8 at `at`, which it moves past) is at `pixels`.
float Advance(std::string_view text, std::size_t& at, int pixels) {
  const char32_t letter = NextLetter(text, at);
  int units = kOtherAdvance;
  if (letter >= 32 && letter < 127) units = kAsciiAdvances[letter - 32];
  for (const auto& [other, advance] : kOtherAdvances)
    if (letter == other) units = advance;
  return static_cast<float>(units) * static_cast<float>(pixels) / kUnitsPerEm;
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

}  // namespace

float LineWidth(std::string_view text, int pixels) {
  const int size = std::clamp(pixels, kSmallestPixels, kLargestPixels);
  float width = 0;
  for (std::size_t at = 0; at < text.size();) width += Advance(text, at, size);
  return width;
}

float LineSkip(int pixels) {
  return static_cast<float>(kLineUnits) * static_cast<float>(std::clamp(pixels, kSmallestPixels, kLargestPixels)) /
         kUnitsPerEm;
}

TextExtent MeasureText(std::string_view text, int pixels, float wrapWidth) {
  if (text.empty()) return {};
  const float room = std::max(1.0f, wrapWidth);
  float widest = 0;
  int lines = 0;
  // Each paragraph's words go on a line while the line with the next one still fits.
  for (std::string_view paragraph : Split(text, '\n')) {
    std::string line;
    for (std::string_view word : Split(paragraph, ' ')) {
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && LineWidth(joined, pixels) > room) {
        widest = std::max(widest, LineWidth(line, pixels));
        ++lines;
        line = std::string(word);
      } else {
        line = joined;
      }
    }
    widest = std::max(widest, LineWidth(line, pixels));
    ++lines;
  }
  return {widest, LineSkip(pixels) * static_cast<float>(lines), lines};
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
