/*
 * Gathers triangles on the CPU and sends them to the GPU in one draw per Flush. Filled shapes and
 * glyphs sample the same atlas texture, the shapes at its solid spot, so they can be mixed without
 * a texture change and later ones cover earlier ones. Begin opens a frame and Flush ends it, but
 * Line also flushes by itself when the atlas runs full. The atlas is held by reference and has to
 * outlive the batch.
 */
#include "app/render/Batch2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/render/Shaders.h"

namespace ms {

namespace {
// Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1 are
// clamped first, so the cast cannot overflow.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Batch2D::Batch2D(GlyphAtlas& atlas)
    : atlas_(atlas), program_("2D", shaders::kFlatVertex, shaders::kFlatFragment),
      screenUniform_(program_.Uniform("uScreen")) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas_.pixels().data());
  // The whole atlas has just been uploaded, so the rows marked as changed until now are taken and
  // dropped.
  atlas_.TakeChangedRows();
  // The default minifying filter expects mipmaps, which this texture lacks, so it must be replaced
  // for sampling to work.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glBindVertexArray(0);
}

Batch2D::~Batch2D() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteTextures(1, &texture_);
}

// Vertices not yet flushed are discarded. The size is kept at 1 or more, so the shader is never
// given a zero screen.
void Batch2D::Begin(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  vertices_.clear();
}

void Batch2D::Push(Vector2 p, float u, float v, const Color& color) {
  vertices_.push_back({p.x, p.y, u, v, {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}});
}

void Batch2D::FillQuad(const Vector2 (&c)[4], const Color& color) {
  if (color.a <= 0) return;
  const float u = atlas_.solidU(), v = atlas_.solidV();
  // Two triangles share the diagonal from corner 0 to corner 2, so corners given out of order
  // would fold the quad. Either direction round it works, as Flush turns culling off.
  for (int i : {0, 1, 2, 0, 2, 3}) Push(c[i], u, v, color);
}

void Batch2D::Fill(const UiRect& r, const Color& color) {
  if (r.xMax <= r.xMin || r.yMax <= r.yMin) return;
  const Vector2 corners[4] = {{r.xMin, r.yMin}, {r.xMax, r.yMin}, {r.xMax, r.yMax}, {r.xMin, r.yMax}};
  FillQuad(corners, color);
}

// The side edges stop short of the top and bottom ones, so a translucent colour is not laid twice
// at the corners: for a square from 0 to 10 and t = 2, the sides run from y 2 to 8.
void Batch2D::Outline(const UiRect& r, float t, const Color& color) {
  Fill({r.xMin, r.yMin, r.xMax, r.yMin + t}, color);
  Fill({r.xMin, r.yMax - t, r.xMax, r.yMax}, color);
  Fill({r.xMin, r.yMin + t, r.xMin + t, r.yMax - t}, color);
  Fill({r.xMax - t, r.yMin + t, r.xMax, r.yMax - t}, color);
}

void Batch2D::Line(std::string_view text, int pixels, Vector2 pen, const Color& color) {
  // Starting on whole pixels keeps glyph texels in line with the screen under nearest sampling.
  pen = {std::round(pen.x), std::round(pen.y)};
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = NextCodepoint(text, at);
    std::optional<Glyph> glyph = atlas_.GlyphOf(code, pixels);
    if (!glyph) {
      // The atlas is full: draw with what it holds, then start it afresh.
      Flush();
      // Has to follow the Flush: the gathered vertices hold texture coordinates into the old
      // contents. A glyph that still finds no room afterwards ends the line there.
      atlas_.Reset();
      glyph = atlas_.GlyphOf(code, pixels);
      if (!glyph) return;
    }
    if (glyph->width > 0) {
      // With the pen at (10, 20), left 1, top 7, width 5 and height 9, the quad spans x 11 to 16
      // and y 18 to 27. v0 goes with the upper edge.
      const float x0 = pen.x + glyph->left, y1 = pen.y + glyph->top;
      const float x1 = x0 + glyph->width, y0 = y1 - glyph->height;
      for (int i : {0, 1, 2, 0, 2, 3}) {
        const bool right = i == 1 || i == 2, top = i >= 2;
        Push({right ? x1 : x0, top ? y1 : y0}, right ? glyph->u1 : glyph->u0, top ? glyph->v0 : glyph->v1, color);
      }
    }
    // Glyphs with nothing to draw, such as a space, still move the pen.
    pen.x += glyph->advance;
  }
}

void Batch2D::Label(const std::string& text, int pixels, const Color& color, const UiRect& rect) {
  if (text.empty() || color.a <= 0) return;
  const std::vector<std::string> lines = atlas_.Wrap(text, pixels, std::max(1.0f, rect.xMax - rect.xMin));
  const float lineHeight = atlas_.LineHeight(pixels);
  const float block = lineHeight * static_cast<float>(lines.size());
  // Centres the block of lines: in a rectangle from y 0 to 100, two lines of height 20 make a
  // block of 40, so top starts at 70 and the second line's at 50. Text taller than the rectangle
  // spills evenly over both edges.
  float top = (rect.yMin + rect.yMax + block) / 2;
  for (const std::string& line : lines) {
    const float width = atlas_.Width(line, pixels);
    Line(line, pixels, {(rect.xMin + rect.xMax - width) / 2, top - atlas_.Ascent(pixels)}, color);
    top -= lineHeight;
  }
}

void Batch2D::UploadAtlas() {
  const auto [first, last] = atlas_.TakeChangedRows();
  // `last` is one past the final changed row, so an empty range means there is nothing to upload.
  if (last <= first) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
                  atlas_.pixels().data() + static_cast<std::size_t>(first) * GlyphAtlas::kSize);
}

void Batch2D::Flush() {
  if (vertices_.empty()) return;
  // Glyphs added since the last upload must reach the texture before the draw that samples them.
  UploadAtlas();
  program_.Use();
  glUniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace ms
