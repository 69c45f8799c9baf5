#pragma once
// The loading scene (build index 2): the ad-break controller with its "Loading Ad" cover, a
// rotating loading tip from assets/quotes.txt and a spinner.

#include <string>
#include <string_view>
#include <vector>

namespace ms {
class Engine;
class Log;
}  // namespace ms

namespace ms::scenes {

// Game seconds between the end of the ad break and the gameplay scene.
inline constexpr float kLoadingWaitSeconds = 1.0f;

// The loading tips of `text`, one per line; blank lines are skipped.
std::vector<std::string> ParseQuotes(std::string_view text);

void BuildLoadingScene(Engine& engine);

}  // namespace ms::scenes
