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
#include "app/render/ScaledPicture.h"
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

  // The share of the frame's pixels across (and down) that the 3D world is drawn at before each
  // of its pixels is stretched over a block of the frame's; the HUD, the UI and the ads are always
  // drawn at full resolution. 1 (the default: every pixel), 1/2, 1/3 or 1/4.
  void SetWorldScale(float scale);
  // The world scale for a screen of that many device pixels per density-independent point: a
  // high-density phone draws its world at 1.5 to 3 pixels a point, as phone shooters do, where
  // the eye cannot tell the difference and the fill costs the most.
  static float WorldScaleForDensity(float pixelsPerPoint);

 private:
  void DrawAds(const AdsOnScreen& ads, float width, float height);
  void DrawNote(const std::string& note, int width);

  GlyphAtlas atlas_;
  Batch2D batch_;
  WorldRenderer worldRenderer_;
  WorldScene scene_;
  UiLayer ui_;
  WorldFrame world_;
  ScaledPicture worldPicture_{ScaledPicture::Stretch::WholePixels};
  int worldDivisor_ = 1;  // the world drawn at 1/worldDivisor_ of the frame across and down
};

}  // namespace ms
