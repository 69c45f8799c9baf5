#pragma once
// The flat layer over the world: coloured quads and lines of text in screen pixels (origin bottom
// left), gathered in draw order and sent to the GPU in as few draws as the atlas allows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"
#include "app/render/GlyphAtlas.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace ms {

class Batch2D {
 public:
  explicit Batch2D(GlyphAtlas& atlas);
  ~Batch2D();
  Batch2D(const Batch2D&) = delete;
  Batch2D& operator=(const Batch2D&) = delete;

  // Starts a frame of `width` by `height` pixels.
  void Begin(int width, int height);
  void Fill(const UiRect& rect, const Color& color);
  // A quad of four corners in order round it.
  void FillQuad(const Vector2 (&corners)[4], const Color& color);
  // A rectangle's edges, `thickness` pixels wide, inside it.
  void Outline(const UiRect& rect, float thickness, const Color& color);
  // One line of text with its baseline's left end at `pen`.
  void Line(std::string_view text, int pixels, Vector2 pen, const Color& color);
  // Text wrapped to the rectangle's width and centred in it, as the game's labels are laid out.
  void Label(const std::string& text, int pixels, const Color& color, const UiRect& rect);
  // Draws what was gathered.
  void Flush();

  GlyphAtlas& atlas() { return atlas_; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t rgba[4];
  };
  void Push(Vector2 p, float u, float v, const Color& color);
  void UploadAtlas();

  GlyphAtlas& atlas_;
  GlProgram program_;
  GLint screenUniform_;
  GLuint texture_ = 0, buffer_ = 0, vertexArray_ = 0;
  std::vector<Vertex> vertices_;
  int width_ = 1, height_ = 1;
};

}  // namespace ms
