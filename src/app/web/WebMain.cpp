// The game's page: the game itself, or with `?autoplay=SEED&missions=N` (the page hands them over
// as the arguments "autoplay SEED N") the bot of `missionshooter autoplay` playing that many
// missions with its invariants checked every frame, in a folder of its own, its lines and summary
// on the console exactly as the command prints them; or with `?bench=firefight` the page's measure
// (WebBench.h).

#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/autoplay/AutoplayRun.h"
#include "app/web/WebBench.h"
#include "app/web/WebGame.h"
#include "app/web/WebPage.h"

namespace {

template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Autoplay(std::string_view seedText, std::string_view missionsText) {
  const auto seed = Number<std::uint64_t>(seedText);
  const auto missions = Number<int>(missionsText);
  if (!seed || !missions || *missions < 0) {
    std::cerr << "missionshooter: ?autoplay= wants a seed and &missions= a count of missions, got \"" << seedText
              << "\" and \"" << missionsText << "\"\n";
    return 2;
  }
  ms::AutoplaySettings settings;
  settings.options.seed = *seed;
  settings.options.missions = *missions;
  try {
    const ms::AutoplayOutcome outcome = ms::PlayAutoplay(settings, std::cout);
    outcome.summary.Print(std::cout);
    std::cout << std::flush;
    return outcome.status == ms::AutoplayOutcome::Status::Broken ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "bench") {
    const int status = ms::RunFirefightBench();
    ms_page_autoplay_done(status);
    return status;
  }
  if (argc == 4 && std::string_view(argv[1]) == "autoplay") {
    const int status = Autoplay(argv[2], argv[3]);
    ms_page_autoplay_done(status);
    return status;
  }
  try {
    // Lives as long as the page: the animation frames call into it after main has returned.
    auto* game = new ms::WebGame();
    game->Start();
  } catch (const std::exception& e) {
    std::cerr << "missionshooter: " << e.what() << '\n';
    ms_page_note((std::string("The game cannot start: ") + e.what()).c_str(), 1);
    return 1;
  }
  return 0;
}
