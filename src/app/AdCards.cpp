/*
 * Reads the simulated network's state afresh on each call and keeps none of its own. AdsShown
 * gathers the banner strips first and adds a card only while a full-screen ad is up; ClickAdCard
 * tests that same condition before it takes a click. Both get the close button from
 * AdCardCloseButton with the engine's current screen size, so the button drawn is the one that
 * reacts.
 */
#include "app/AdCards.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"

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

UiRect BannerRect(const BannerState& banner, float width, float height) {
  const bool large = banner.size == AdSize::MediumRectangle;
  // A plain banner spans the screen up to 640 pixels: on a width of 1280 it is 640 wide and, when
  // not at the right, starts at x = 320.
  const float w = large ? kMediumRectangle[0] : std::min(width, 320.0f * 2);
  const float h = large ? kMediumRectangle[1] : kBannerHeight;
  const bool top = banner.position == AdPosition::Top || banner.position == AdPosition::TopRight;
  const bool right = banner.position == AdPosition::TopRight || banner.position == AdPosition::BottomRight;
  const float x = right ? width - w : (width - w) / 2;
  const float y = top ? height - h : 0;
  return {x, y, x + w, y + h};
}

// E deduces to const Engine or Engine, so the returned pointer keeps the caller's constness; it is
// null when the engine runs another ad network.
template <class E>
auto* NetworkOf(E& engine) {
  using Network = std::conditional_t<std::is_const_v<E>, const SimulatedAdNetwork, SimulatedAdNetwork>;
  return dynamic_cast<Network*>(&engine.ads());
}

}  // namespace

AdsOnScreen AdsShown(const Engine& engine) {
  AdsOnScreen shown;
  const SimulatedAdNetwork* network = NetworkOf(engine);
  if (!network) return shown;
  const float width = static_cast<float>(engine.screen().width);
  const float height = static_cast<float>(engine.screen().height);
  for (const BannerState& banner : network->banners())
    if (banner.loaded && banner.visible && !banner.destroyed)
      shown.banners.push_back({BannerRect(banner, width, height), "Advertisement"});
  if (!network->fullScreenAdShowing()) return shown;
  // The card of the latest full-screen ad shown; it stays up for the network's show time.
  const auto& records = network->records();
  // Searched from the newest record back; without the format test, a banner shown after the
  // full-screen ad would be taken for the card.
  const auto latest = std::find_if(records.rbegin(), records.rend(), [](const AdRecord& r) {
    return r.activity == AdActivity::Shown && r.format != AdFormat::Banner;
  });
  if (latest == records.rend()) return shown;
  // With 5 seconds of show time and 1.2 gone, 3.8 are left and the card reads 4; an overdue ad
  // reads 0, not a negative number.
  const double left = std::max(0.0, network->showSeconds() - (engine.time().realTime() - latest->realTime));
  shown.card = FullScreenCard{FormatName(latest->format), static_cast<int>(std::ceil(left)),
                              latest->format == AdFormat::Rewarded ? "Watch to the end for the reward" : "",
                              AdCardCloseButton(width, height)};
  return shown;
}

// On a height of 1000 the side is 80 and the margin about 26.7; below 500 the side stays at 40.
UiRect AdCardCloseButton(float width, float height) {
  // A thumb's width at the top right, as the networks place theirs.
  const float side = std::max(40.0f, height * 0.08f);
  const float margin = side / 3;
  return {width - margin - side, height - margin - side, width - margin, height - margin};
}

bool ClickAdCard(Engine& engine, Vector2 point) {
  SimulatedAdNetwork* network = NetworkOf(engine);
  if (!network || !network->fullScreenAdShowing()) return false;
  const float width = static_cast<float>(engine.screen().width);
  const float height = static_cast<float>(engine.screen().height);
  if (AdCardCloseButton(width, height).Contains(point)) network->CloseShowingAd();
  return true;
}

}  // namespace ms
