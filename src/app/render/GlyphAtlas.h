#pragma once
// Text for the GPU: glyphs rasterised from one TrueType face at the pixel sizes asked for, packed
// into one single-channel picture that the 2D layer samples, plus the measures text layout needs.
// The first texels are solid, so plain quads sample the same picture. Pure CPU work: the renderer
// uploads the rows that changed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/FontFile.h"

namespace ms {

struct Glyph {
  // Placement against the pen on the baseline, in pixels (y grows upwards).
  float left = 0, top = 0, width = 0, height = 0;
  float advance = 0;
  // Texture coordinates in the atlas (0 to 1).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kSmallestPixels = 6;
  static constexpr int kLargestPixels = 200;

  // Throws std::runtime_error naming the font when its bytes are no TrueType face.
  explicit GlyphAtlas(FontFile font);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `codepoint` at `pixels` (clamped to the sizes above); nullopt when the atlas is
  // full, after which the caller draws what it has, calls Reset() and asks again.
  std::optional<Glyph> GlyphOf(char32_t codepoint, int pixels);
  void Reset();

  // How wide `text` is on one line at `pixels`, and the height of one line.
  float Width(std::string_view text, int pixels);
  float LineHeight(int pixels) const;
  // Distance from the top of a line down to its baseline.
  float Ascent(int pixels) const;
  // `text` broken at its newlines and wherever the next word would pass `width`.
  std::vector<std::string> Wrap(std::string_view text, int pixels, float width);

  // The texel where solid quads sample.
  float solidU() const { return 0.5f / kSize; }
  float solidV() const { return 0.5f / kSize; }

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // The rows changed since TakeChangedRows() was last asked: [first, last), empty when none.
  std::pair<int, int> TakeChangedRows();

 private:
  struct Face;
  float ScaleOf(int pixels) const;

  FontFile font_;
  std::unique_ptr<Face> face_;
  std::vector<std::uint8_t> pixels_;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
  int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
  int changedFirst_ = 0, changedLast_ = 0;
};

// The next code point of UTF-8 text at `at`, which it moves past; a broken sequence gives U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at);

}  // namespace ms
