/*
 * Draws the simulated network's ads as plain cards and handles clicks on the full-screen one.
 * PaintAds draws the banners first and then, while a full-screen ad is showing, a card over the
 * whole screen. ClickAdCard takes its close button from the same function as the painting, so the
 * spot that closes the ad is the spot drawn. Rectangles here have y growing upward from the bottom
 * edge; Fill turns them over for SDL. With another ad network, nothing is drawn and no click is
 * taken.
 */
#include "app/desktop/AdCards.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/ui/UiRect.h"

namespace ms {

namespace {

constexpr float kBannerHeight = 50;  // a phone banner's height in points
constexpr float kMediumRectangle[2] = {300, 250};

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial ad";
    case AdFormat::Rewarded: return "Rewarded ad";
    case AdFormat::AppOpen: return "App-open ad";
    case AdFormat::Banner: break;
  }
  return "Ad";
}

// A standard banner at the top of a 1280 by 720 screen is 640 wide, so x is (1280 - 640) / 2 = 320
// and y is 720 - 50 = 670. A position that is neither top nor right falls to the bottom centre.
UiRect BannerRect(const BannerState& banner, float width, float height) {
  const bool large = banner.size == AdSize::MediumRectangle;
  const float w = large ? kMediumRectangle[0] : std::min(width, 320.0f * 2);
  const float h = large ? kMediumRectangle[1] : kBannerHeight;
  const bool top = banner.position == AdPosition::Top || banner.position == AdPosition::TopRight;
  const bool right = banner.position == AdPosition::TopRight || banner.position == AdPosition::BottomRight;
  const float x = right ? width - w : (width - w) / 2;
  const float y = top ? height - h : 0;
  return {x, y, x + w, y + h};
}

SimulatedAdNetwork* NetworkOf(Engine& engine) { return dynamic_cast<SimulatedAdNetwork*>(&engine.ads()); }

// SDL counts y downward from the top, so the upper edge yMax becomes the start: on a 720 high
// screen, a banner from 670 to 720 is drawn at y 0 with height 50.
void Fill(SDL_Renderer& renderer, const UiRect& r, float screenHeight, SDL_Color c) {
  const SDL_FRect rect{r.xMin, screenHeight - r.yMax, r.xMax - r.xMin, r.yMax - r.yMin};
  SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(&renderer, &rect);
}

}  // namespace

void PaintAds(SDL_Renderer& renderer, Engine& engine, const AdLabel& label) {
  SimulatedAdNetwork* network = NetworkOf(engine);
  if (!network) return;
  const float width = static_cast<float>(engine.screen().width);
  const float height = static_cast<float>(engine.screen().height);
  for (const BannerState& banner : network->banners()) {
    if (!banner.loaded || !banner.visible || banner.destroyed) continue;
    const UiRect r = BannerRect(banner, width, height);
    Fill(renderer, r, height, {250, 214, 90, 255});
    label("Advertisement", 16, r);
  }
  if (!network->fullScreenAdShowing()) return;
  // The card of the latest full-screen ad shown; it stays up for the network's show time.
  const auto& records = network->records();
  // The search runs backward from the newest record and skips banners, since one shown after the
  // full-screen ad would otherwise give the card the wrong format and start time.
  const auto shown = std::find_if(records.rbegin(), records.rend(), [](const AdRecord& r) {
    return r.activity == AdActivity::Shown && r.format != AdFormat::Banner;
  });
  if (shown == records.rend()) return;
  // The time left stops at zero if the card outlasts its show time. The label rounds up: with 5
  // seconds to show and 1.8 gone, 3.2 are left and it reads 4.
  const double left = std::max(0.0, network->settings().showSeconds - (engine.time().realTime() - shown->realTime));
  const UiRect screen{0, 0, width, height};
  Fill(renderer, screen, height, {16, 18, 24, 255});
  label(FormatName(shown->format), 40, {0, height * 0.55f, width, height * 0.7f});
  label(fmt::format("closes in {} s", static_cast<int>(std::ceil(left))), 26, {0, height * 0.4f, width, height * 0.5f});
  label(shown->format == AdFormat::Rewarded ? "Watch to the end for the reward" : "", 20,
        {0, height * 0.3f, width, height * 0.38f});
  const UiRect close = AdCardCloseButton(width, height);
  Fill(renderer, close, height, {70, 74, 84, 255});
  label("X", static_cast<int>((close.yMax - close.yMin) * 0.6f), close);
}

UiRect AdCardCloseButton(float width, float height) {
  // A thumb's width at the top right, as the networks place theirs.
  const float side = std::max(40.0f, height * 0.08f);
  // At 1280 by 720 the side is 57.6 and the margin 19.2, so the button spans 1203.2 to 1260.8
  // across and 643.2 to 700.8 up. Below a height of 500 the side stays at 40.
  const float margin = side / 3;
  return {width - margin - side, height - margin - side, width - margin, height - margin};
}

// True means the ad took the click, which holds for the whole screen while a full-screen ad is up,
// though only the button closes it. The caller can then keep the click from the game underneath.
// The point must use the same upward y as the rectangles.
bool ClickAdCard(Engine& engine, Vector2 point) {
  SimulatedAdNetwork* network = NetworkOf(engine);
  if (!network || !network->fullScreenAdShowing()) return false;
  const float width = static_cast<float>(engine.screen().width);
  const float height = static_cast<float>(engine.screen().height);
  if (AdCardCloseButton(width, height).Contains(point)) network->CloseShowingAd();
  return true;
}

}  // namespace ms
