#pragma once
// One picture of the game on the GPU: the 3D world seen through the view camera, the first-person
// feedback over it, the UI canvases in their order, the ads over all of it and the host's passing
// note last. It draws into whatever framebuffer the host has bound, with a current OpenGL ES 3.0
// context; the host makes the context (a window's, or an off-screen one) and shows or reads the
// picture.

#include <string>

#include "app/AdCards.h"
#include "app/render/Batch2D.h"
#include "app/render/FontFile.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/UiLayer.h"
#include "app/render/WorldFrame.h"
#include "app/render/WorldRenderer.h"
#include "app/render/WorldScene.h"

namespace ms {

class Engine;

class FrameRenderer {
 public:
  // Builds the shaders, meshes and glyph atlas; throws std::runtime_error naming what failed.
  explicit FrameRenderer(FontFile font);

  // Draws the frame at `width` by `height` pixels; `note` is a short line for the player (the
  // clipboard's), shown on a strip near the bottom when not empty.
  void Draw(const Engine& engine, int width, int height, const PointerState& pointer = {},
            const std::string& note = {});

  // The world of the last frame drawn, for tests and measures.
  const WorldFrame& lastWorld() const { return world_; }

 private:
  void DrawAds(const AdsOnScreen& ads, float width, float height);
  void DrawNote(const std::string& note, int width);

  GlyphAtlas atlas_;
  Batch2D batch_;
  WorldRenderer worldRenderer_;
  WorldScene scene_;
  UiLayer ui_;
  WorldFrame world_;
};

}  // namespace ms
