#pragma once
// One picture of the game as the window shows it: the first-person world behind, the UI on top.

#include <filesystem>

#include "app/WorldView.h"
#include "app/desktop/UiPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ms {

class Engine;

class FramePainter {
 public:
  // The world is worked out at 1 / `worldDivisor` of the screen's size in each direction and
  // scaled up, so a frame of rays stays within the frame time.
  explicit FramePainter(std::filesystem::path fontFile, int worldDivisor = 4)
      : ui_(std::move(fontFile)), worldDivisor_(worldDivisor) {}
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Draws the frame at the engine's screen size.
  void Paint(SDL_Renderer& renderer, const Engine& engine);

 private:
  void PaintWorld(SDL_Renderer& renderer);

  UiPainter ui_;
  int worldDivisor_;
  WorldPicture world_;
  SDL_Texture* worldTexture_ = nullptr;
  SDL_Renderer* textureOwner_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace ms
