#pragma once
// An OpenGL ES 3.0 context with no window and no display: Mesa's software rasteriser through EGL's
// surfaceless platform, drawing into a framebuffer of its own that can be read back. Pictures,
// picture tests and CI draw through it.

#include <cstdint>
#include <vector>

namespace ms {

class OffscreenContext {
 public:
  // Makes the context current with a `width` by `height` framebuffer bound. Throws
  // std::runtime_error naming what is missing when the machine has no such context to give.
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture drawn so far: 0xAARRGGBB, rows from the top.
  std::vector<std::uint32_t> ReadPixels() const;

 private:
  struct Egl;
  Egl* egl_ = nullptr;
  int width_, height_;
  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace ms
