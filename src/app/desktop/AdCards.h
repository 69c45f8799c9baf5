#pragma once
// The simulated ad network's ads as the window shows them: each visible banner as a strip at its
// position, and a showing interstitial, rewarded or app-open ad as a card over the whole screen
// with the seconds left until the network closes it and a close button for the player (a rewarded
// ad pays only when it ran to the end).

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

struct SDL_Renderer;

namespace ms {

class Engine;

// `label` draws a line of text centred in a rectangle at a pixel size.
using AdLabel = std::function<void(const std::string& text, int pixels, const UiRect& rect)>;

void PaintAds(SDL_Renderer& renderer, Engine& engine, const AdLabel& label);

// The close button of a full-screen card on a screen of this size (pixels, origin bottom left).
UiRect AdCardCloseButton(float width, float height);

// A click at `point` (screen pixels, origin bottom left) while a full-screen card is up: on its
// close button the ad is closed early; anywhere on the card the click goes no further, as a tap on
// a phone's ad never reaches the game under it. False when no card is up: the click is the game's.
bool ClickAdCard(Engine& engine, Vector2 point);

}  // namespace ms
