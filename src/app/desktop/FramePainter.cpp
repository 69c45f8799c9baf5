/*
 * Paints back to front: black, the world, the UI, then the ads, so a full-screen ad covers the
 * rest. The world goes through one streaming texture, kept between frames and stretched over the
 * whole target.
 */
#include "app/desktop/FramePainter.h"

#include <SDL.h>

#include <algorithm>

#include "app/desktop/AdCards.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"

namespace ms {

// Must run before the renderer goes, since SDL frees a renderer's textures with it.
FramePainter::~FramePainter() {
  if (worldTexture_) SDL_DestroyTexture(worldTexture_);
}

void FramePainter::Paint(SDL_Renderer& renderer, Engine& engine) {
  SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
  SDL_RenderClear(&renderer);
  // At divisor 4 a 1280 by 720 screen gives 320 by 180; a tiny screen still gives one pixel.
  const int width = std::max(1, engine.screen().width / worldDivisor_);
  const int height = std::max(1, engine.screen().height / worldDivisor_);
  if (DrawWorld(engine, width, height, world_)) PaintWorld(renderer);
  ui_.Paint(renderer, engine);
  PaintAds(renderer, engine, [&](const std::string& text, int pixels, const UiRect& rect) {
    ui_.PaintLabel(renderer, engine.screen().height, text, pixels, Color::White(), rect);
  });
}

void FramePainter::PaintWorld(SDL_Renderer& renderer) {
  // A texture belongs to one renderer and has a fixed size, so a change in either needs a new one.
  if (!worldTexture_ || textureOwner_ != &renderer || textureWidth_ != world_.width || textureHeight_ != world_.height) {
    if (worldTexture_) SDL_DestroyTexture(worldTexture_);
    worldTexture_ = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, world_.width,
                                      world_.height);
    textureOwner_ = &renderer;
    textureWidth_ = world_.width;
    textureHeight_ = world_.height;
    if (!worldTexture_) return;
  }
  SDL_UpdateTexture(worldTexture_, nullptr, world_.pixels.data(), world_.width * 4);
  SDL_RenderCopy(&renderer, worldTexture_, nullptr, nullptr);
}

}  // namespace ms
