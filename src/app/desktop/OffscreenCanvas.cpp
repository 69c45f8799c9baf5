/*
 * Pairs an SDL surface with a software renderer that draws into its pixels, so the surface is made
 * first and released last.
 */
#include "app/desktop/OffscreenCanvas.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace ms {

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A destructor does not run when its constructor throws, so the surface has to be freed by hand
  // here.
  if (!renderer_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  }
}

OffscreenCanvas::~OffscreenCanvas() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

int OffscreenCanvas::width() const { return surface_->w; }
int OffscreenCanvas::height() const { return surface_->h; }

}  // namespace ms
