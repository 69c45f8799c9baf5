#pragma once
// A picture in memory that the software renderer draws into, with no window and no display.

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace ms {

class OffscreenCanvas {
 public:
  // Throws std::runtime_error with SDL's reason when the picture cannot be made.
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  SDL_Renderer& renderer() { return *renderer_; }
  const SDL_Surface& surface() const { return *surface_; }
  int width() const;
  int height() const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace ms
