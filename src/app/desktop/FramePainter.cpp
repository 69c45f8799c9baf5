#include "app/desktop/FramePainter.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"

namespace ms {

namespace {
Uint8 Channel(float value) { return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void FramePainter::Paint(SDL_Renderer& renderer, const Engine& engine) {
  // Behind everything: the main camera's clear colour, black where no camera draws.
  Color clear = Color::Black();
  if (const Camera* camera = engine.mainCamera()) clear = camera->backgroundColor;
  SDL_SetRenderDrawColor(&renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  SDL_RenderClear(&renderer);
  ui_.Paint(renderer, engine);
}

}  // namespace ms
