#pragma once
// One picture of the game as the window shows it: the world behind, then the UI on top.

#include <filesystem>

#include "app/desktop/UiPainter.h"

struct SDL_Renderer;

namespace ms {

class Engine;

class FramePainter {
 public:
  explicit FramePainter(std::filesystem::path fontFile) : ui_(std::move(fontFile)) {}

  // Draws the frame at the engine's screen size.
  void Paint(SDL_Renderer& renderer, const Engine& engine);

 private:
  UiPainter ui_;
};

}  // namespace ms
