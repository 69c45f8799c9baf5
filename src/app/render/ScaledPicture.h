#pragma once
// A picture drawn at one size and shown stretched over a framebuffer of another: the window's
// picture at the game's own resolution, and the 3D world at a lower one on a high-density screen.
// Where the two sizes agree it is drawn straight into the target, with no copy. The stretch is a
// textured triangle over the target rather than a framebuffer blit, which a software rasteriser
// (the browser's, without a GPU) does several times slower.

#include <memory>

#include "app/render/Gl.h"
#include "app/render/GlProgram.h"

namespace ms {

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

class ScaledPicture {
 public:
  // How a picture is stretched: smoothly (bilinear, for any ratio), or each of its pixels made a
  // block of whole target pixels (for a picture about a whole number of times smaller; the cheaper).
  enum class Stretch { Smooth, WholePixels };

  explicit ScaledPicture(Stretch stretch) : stretch_(stretch) {}
  ~ScaledPicture();
  ScaledPicture(const ScaledPicture&) = delete;
  ScaledPicture& operator=(const ScaledPicture&) = delete;

  // Binds where a picture of `drawn` pixels is drawn that the framebuffer `target` shows at
  // `shown` pixels; sets the viewport to the picture.
  void Begin(PixelSize drawn, PixelSize shown, GLuint target);
  // Stretches a picture drawn apart over the target (with no depth test, blending or culling, and
  // those left off); leaves the target bound, its whole `shown` size the viewport.
  void End();

 private:
  void Allocate(PixelSize size);
  void Release();

  Stretch stretch_;
  std::unique_ptr<GlProgram> program_;  // made on the first picture drawn apart
  GLuint emptyVertexArray_ = 0;
  GLuint framebuffer_ = 0, picture_ = 0, depth_ = 0;
  PixelSize allocated_, drawn_, shown_;
  GLuint target_ = 0;
  bool apart_ = false;
};

}  // namespace ms
