/*
 * Composes a frame in the framebuffer that is bound when Draw is called. The world is drawn first,
 * at a size that may be reduced. The HUD, UI, ads and note then go into a single batch at full
 * size, flushed at the end, so they stay sharp and the later ones lie on top. A full-screen ad
 * replaces the world, HUD and UI.
 */
#include "app/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/AdCards.h"
#include "app/render/Gl.h"
#include "app/render/HudLayer.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
const Color kBanner{250 / 255.0f, 214 / 255.0f, 90 / 255.0f, 1};
const Color kBannerWords{40 / 255.0f, 32 / 255.0f, 10 / 255.0f, 1};  // dark, to be read on the yellow
const Color kCard{16 / 255.0f, 18 / 255.0f, 24 / 255.0f, 1};
const Color kCloseButton{70 / 255.0f, 74 / 255.0f, 84 / 255.0f, 1};
const Color kNoteStrip{16 / 255.0f, 18 / 255.0f, 24 / 255.0f, 230 / 255.0f};
constexpr float kNoteWidth = 440;
constexpr float kNoteHeight = 48;
constexpr float kNoteAboveBottom = 90;  // clear of a bottom banner
constexpr int kNotePixels = 22;
constexpr float kWorldPixelsPerPoint = 1.5f;
constexpr int kLargestWorldDivisor = 4;
}  // namespace

// batch_ keeps a reference to atlas_ and ui_ is given batch_, so the members must be declared in
// that order.
FrameRenderer::FrameRenderer(FontFile font) : atlas_(std::move(font)), batch_(atlas_), ui_(batch_) {}

void FrameRenderer::Draw(const Engine& engine, int width, int height, const PointerState& pointer,
                         const std::string& note) {
  const AdsOnScreen ads = AdsShown(engine);
  // A full-screen ad's card hides the game whole.
  if (ads.card) world_ = WorldFrame{};
  else scene_.Build(engine, width, height, world_);
  // The target need not be framebuffer 0: an off-screen host binds one of its own, so it is asked
  // for before worldPicture_ begins.
  GLint host = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &host);
  const PixelSize frame{width, height};
  // Where the frame is not a whole number of the world's pixels across or down, a block here and
  // there is a pixel narrower, which the eye does not see.
  const int d = worldDivisor_;
  // Rounds up so the blocks cover the frame's edge: a width of 1281 with d = 2 gives 641. When no
  // world is seen, the full size is used.
  const PixelSize world =
      d > 1 && world_.seen ? PixelSize{(width + d - 1) / d, (height + d - 1) / d} : frame;
  worldPicture_.Begin(world, frame, static_cast<GLuint>(host));
  worldRenderer_.Draw(world_, world.width, world.height);
  worldPicture_.End();
  batch_.Begin(width, height);
  if (!ads.card) {
    if (world_.firstPerson) DrawFirstPersonHud(batch_, engine, width, height);
    ui_.Draw(engine, pointer, [&](Batch2D& batch, const GameObject& image, const UiRect& rect) {
      DrawMinimap(batch, engine, image, rect);
    });
  }
  DrawAds(ads, static_cast<float>(width), static_cast<float>(height));
  DrawNote(note, width);
  batch_.Flush();
}

void FrameRenderer::SetWorldScale(float scale) {
  // A scale of 0.5 gives divisor 2, 0.3 gives 3 (from 3.33), and 0.1 is held at 4. Zero or less
  // means full size.
  worldDivisor_ = scale > 0 ? std::clamp(static_cast<int>(std::lround(1 / scale)), 1, kLargestWorldDivisor) : 1;
}

float FrameRenderer::WorldScaleForDensity(float pixelsPerPoint) {
  // The cast rounds down, so a density of 1.5 or more keeps at least 1.5 world pixels per point: 3
  // gives divisor 2 and scale 0.5, while 2 gives 1.33, cut to 1, and full scale.
  const int divisor = std::clamp(static_cast<int>(pixelsPerPoint / kWorldPixelsPerPoint), 1, kLargestWorldDivisor);
  return 1.0f / static_cast<float>(divisor);
}

void FrameRenderer::DrawAds(const AdsOnScreen& ads, float width, float height) {
  for (const BannerStrip& banner : ads.banners) {
    batch_.Fill(banner.rect, kBanner);
    batch_.Label(banner.label, 16, kBannerWords, banner.rect);
  }
  if (!ads.card) return;
  // Filled after the banners, so the opaque card covers them too.
  batch_.Fill({0, 0, width, height}, kCard);
  batch_.Label(ads.card->title, 40, Color::White(), {0, height * 0.55f, width, height * 0.7f});
  batch_.Label("closes in " + std::to_string(ads.card->secondsLeft) + " s", 26, Color::White(),
               {0, height * 0.4f, width, height * 0.5f});
  batch_.Label(ads.card->hint, 20, Color::White(), {0, height * 0.3f, width, height * 0.38f});
  const UiRect& close = ads.card->closeButton;
  batch_.Fill(close, kCloseButton);
  batch_.Label("X", static_cast<int>((close.yMax - close.yMin) * 0.6f), Color::White(), close);
}

void FrameRenderer::DrawNote(const std::string& note, int width) {
  if (note.empty()) return;
  // On a frame 1280 wide the strip runs from x 420 to 860; on one narrower than kNoteWidth it
  // shrinks to the full width.
  const float w = std::min(kNoteWidth, static_cast<float>(width));
  const UiRect strip{(static_cast<float>(width) - w) / 2, kNoteAboveBottom, (static_cast<float>(width) + w) / 2,
                     kNoteAboveBottom + kNoteHeight};
  batch_.Fill(strip, kNoteStrip);
  batch_.Label(note, kNotePixels, Color::White(), strip);
}

}  // namespace ms
