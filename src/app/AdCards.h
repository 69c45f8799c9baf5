#pragma once
// The simulated ad network's ads as a frontend shows them: each visible banner as a strip at its
// position, and a showing interstitial, rewarded or app-open ad as a card over the whole screen
// with the seconds left until the network closes it and a close button for the player (a rewarded
// ad pays only when it ran to the end).

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace ms {

class Engine;

struct BannerStrip {
  UiRect rect;  // screen pixels, origin bottom left
  std::string label;
};

struct FullScreenCard {
  std::string title;      // the ad's kind
  int secondsLeft = 0;    // until the network closes it
  std::string hint;       // what the player should know, or empty
  UiRect closeButton;
};

struct AdsOnScreen {
  std::vector<BannerStrip> banners;
  std::optional<FullScreenCard> card;
};

// What the ads put on the engine's screen now; nothing when the host has no simulated network.
AdsOnScreen AdsShown(const Engine& engine);

// The close button of a full-screen card on a screen of this size (pixels, origin bottom left).
UiRect AdCardCloseButton(float width, float height);

// A click at `point` (screen pixels, origin bottom left) while a full-screen card is up: on its
// close button the ad is closed early; anywhere on the card the click goes no further, as a tap on
// a phone's ad never reaches the game under it. False when no card is up: the click is the game's.
bool ClickAdCard(Engine& engine, Vector2 point);

}  // namespace ms
