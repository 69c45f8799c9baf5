#pragma once
// The simulated ad network's ads as the window shows them: each visible banner as a strip at its
// position, and a showing interstitial, rewarded or app-open ad as a card over the whole screen
// with the seconds left until the network closes it (a rewarded ad pays when it ran to the end).

#include <functional>
#include <string>

struct SDL_Renderer;

namespace ms {

class Engine;
struct UiRect;

// `label` draws a line of text centred in a rectangle at a pixel size.
using AdLabel = std::function<void(const std::string& text, int pixels, const UiRect& rect)>;

void PaintAds(SDL_Renderer& renderer, Engine& engine, const AdLabel& label);

}  // namespace ms
