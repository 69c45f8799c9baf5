/*
 * Rasterises glyphs on demand into one square picture, and measures and breaks text with the same
 * face. GlyphOf answers from its cache or packs a new bitmap on shelves, left to right and then
 * down the rows. Reset empties picture and cache together, so texture coordinates handed out
 * before it no longer match the texels. The rows touched gather in one range, which
 * TakeChangedRows hands over and clears. Measuring reads the font's metrics alone and leaves the
 * picture as it was.
 */
#include "app/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace ms {

namespace {
constexpr int kSolidBlock = 4;  // the solid texels in the corner
constexpr int kPadding = 1;     // between glyphs, so filtering never bleeds a neighbour in
}  // namespace

// Defined here so that the header needs no stb_truetype types. `info` points into font_.bytes, so
// those bytes must stay in place for as long as the face is used.
struct GlyphAtlas::Face {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

GlyphAtlas::GlyphAtlas(FontFile font) : font_(std::move(font)), face_(std::make_unique<Face>()) {
  const int offset = font_.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font_.bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face_->info, font_.bytes.data(), offset))
    throw std::runtime_error("the font " + font_.name + " is not a TrueType face");
  stbtt_GetFontVMetrics(&face_->info, &face_->ascent, &face_->descent, &face_->lineGap);
  pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
  Reset();
}

GlyphAtlas::~GlyphAtlas() = default;

// Marks every row as changed, since old glyphs are wiped across the whole picture. The pen starts
// at 4 + 1 = 5, just right of the solid block, and the shelf is already 4 high, so the next shelf
// clears the block too.
void GlyphAtlas::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  for (int y = 0; y < kSolidBlock; ++y)
    for (int x = 0; x < kSolidBlock; ++x) pixels_[static_cast<std::size_t>(y * kSize + x)] = 255;
  glyphs_.clear();
  penX_ = kSolidBlock + kPadding;
  penY_ = 0;
  shelfHeight_ = kSolidBlock;
  changedFirst_ = 0;
  changedLast_ = kSize;
}

float GlyphAtlas::ScaleOf(int pixels) const {
  // Sized by the em, as type sizes are given.
  return stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(std::clamp(pixels, kSmallestPixels, kLargestPixels)));
}

std::optional<Glyph> GlyphAtlas::GlyphOf(char32_t codepoint, int pixels) {
  pixels = std::clamp(pixels, kSmallestPixels, kLargestPixels);
  // The key holds the clamped size, so requests for 200 and 300 pixels share one entry.
  const auto key = std::make_pair(pixels, codepoint);
  if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  const float scale = ScaleOf(pixels);
  const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // A glyph may end, padding included, exactly at the edge. With the pen at 2040 and w = 10 the
  // sum is 2051, past 2048, so a new shelf starts below the tallest glyph of this one.
  if (penX_ + w + kPadding > kSize) {
    penX_ = 0;
    penY_ += shelfHeight_ + kPadding;
    shelfHeight_ = 0;
  }
  if (penY_ + h + kPadding > kSize) return std::nullopt;
  // A space has an empty box: nothing is drawn, but it is still cached for its advance.
  if (w > 0 && h > 0) {
    stbtt_MakeGlyphBitmap(&face_->info, &pixels_[static_cast<std::size_t>(penY_ * kSize + penX_)], w, h, kSize, scale,
                          scale, index);
    // An empty range rests at 0, 0, and a plain minimum would stretch it up to row 0. Starting at
    // penY_ instead, a glyph on rows 40 to 51 gives [40, 52).
    changedFirst_ = std::min(changedFirst_ == changedLast_ ? penY_ : changedFirst_, penY_);
    changedLast_ = std::max(changedLast_, penY_ + h);
  }
  Glyph glyph;
  glyph.left = static_cast<float>(x0);
  // stb's box has y growing downwards from the baseline, hence the sign change.
  glyph.top = static_cast<float>(-y0);
  glyph.width = static_cast<float>(w);
  glyph.height = static_cast<float>(h);
  glyph.advance = static_cast<float>(advance) * scale;
  glyph.u0 = static_cast<float>(penX_) / kSize;
  glyph.v0 = static_cast<float>(penY_) / kSize;
  glyph.u1 = static_cast<float>(penX_ + w) / kSize;
  glyph.v1 = static_cast<float>(penY_ + h) / kSize;
  penX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  glyphs_.emplace(key, glyph);
  return glyph;
}

std::pair<int, int> GlyphAtlas::TakeChangedRows() {
  const std::pair<int, int> rows{changedFirst_, changedLast_};
  changedFirst_ = changedLast_ = 0;
  return rows;
}

float GlyphAtlas::Width(std::string_view text, int pixels) {
  const float scale = ScaleOf(pixels);
  float width = 0;
  for (std::size_t at = 0; at < text.size();) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(NextCodepoint(text, at)), &advance, &bearing);
    width += static_cast<float>(advance) * scale;
  }
  return width;
}

float GlyphAtlas::LineHeight(int pixels) const {
  // A TrueType descent is normally negative, so subtracting it adds: 1900, -500 and a gap of 0
  // make 2400 font units.
  return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * ScaleOf(pixels);
}

float GlyphAtlas::Ascent(int pixels) const { return static_cast<float>(face_->ascent) * ScaleOf(pixels); }

// Fills each line greedily. A word wider than `width` is not cut but gets a line of its own. The
// loop runs while start <= size, so empty text gives one empty line and "a\n" gives "a" and an
// empty line.
std::vector<std::string> GlyphAtlas::Wrap(std::string_view text, int pixels, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t word = 0;
    while (word < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', word), paragraph.size());
      const std::string_view next = paragraph.substr(word, space - word);
      const std::string joined = line.empty() ? std::string(next) : line + " " + std::string(next);
      if (!line.empty() && Width(joined, pixels) > width) {
        lines.push_back(line);
        line = std::string(next);
      } else {
        line = joined;
      }
      word = space + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// `at` must be inside the text. It moves at least one byte even on a broken sequence, so loops
// over a text come to an end.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return U'\uFFFD';
  // The mask keeps the lead's payload bits. For E2 82 AC, extra is 2 and the lead leaves 2; the
  // next bytes add 02 and 2C, which gives U+20AC.
  char32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed, so the next call reads it as a lead of its own.
    if ((byte(at) & 0xC0) != 0x80) return U'\uFFFD';
    code = code << 6 | (byte(at++) & 0x3F);
  }
  return code;
}

}  // namespace ms
