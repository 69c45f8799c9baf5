#include <CLI/CLI.hpp>

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopScreen.h"
#include "app/GameAudio.h"
#include "app/GameSession.h"
#include "app/Mixer.h"
#include "app/OptionChecks.h"
#include "app/SoundBank.h"
#include "app/desktop/AudioDevice.h"
#include "app/desktop/DesktopCommands.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/FramePainter.h"
#include "app/desktop/NotePainter.h"
#include "platform/store/DataDirectory.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

struct PlayOptions {
  std::string dataDirectory;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

constexpr int kDefaultFrameRate = 30;
// A stall (a dragged window, a debugger) is not played as one huge step of game time.
constexpr double kLongestFrameSeconds = 0.25;

struct SdlVideo {
  SdlVideo() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  ~SdlVideo() { SDL_Quit(); }
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Window(const PlayOptions& options) {
    const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window = SDL_CreateWindow("Mission Shooter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    // The game draws at its own resolution; a full screen of another size scales it, and mouse
    // positions arrive in the game's pixels.
    SDL_RenderSetLogicalSize(renderer, options.width, options.height);
  }
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

int Play(const PlayOptions& options) {
  try {
    SessionOptions sessionOptions;
    sessionOptions.dataDirectory =
        options.dataDirectory.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDirectory);
    sessionOptions.screen = DesktopScreen(options.width, options.height);
    sessionOptions.screen.fullScreen = options.fullscreen;
    sessionOptions.analyticsFile = true;
    SDL_Window* openWindow = nullptr;  // the quit button minimises it once it is open
    DesktopServices* desktop = nullptr;
    sessionOptions.wrapServices = [&](std::unique_ptr<HeadlessServices> device) -> std::unique_ptr<Services> {
      auto services = std::make_unique<DesktopServices>(std::move(device), WindowHooks(openWindow));
      desktop = services.get();
      return services;
    };
    // Declared first, so the store is written out (the session closed) after the window is gone.
    GameSession session(std::move(sessionOptions));
    SdlVideo video;
    Window window(options);
    openWindow = window.window;
    FramePainter painter(FindUiFont());
    NotePainter notes(FindUiFont());
    Engine& engine = session.engine();
    engine.log().SetKeepLines(false);
    session.Boot();
    const SoundBank sounds;
    Mixer mixer(sounds);
    AudioDevice speaker(mixer);
    if (!speaker.failure().empty()) std::cerr << "missionshooter play: " << speaker.failure() << '\n';
    GameAudio audio;

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    DesktopInput input(engine, session.services());
    // The window draws at the frame's drawing step: after LateUpdate and the cameras, before the
    // sequences that wait for the end of the frame.
    engine.SetDrawHook([&] {
      painter.Paint(*window.renderer, engine);
      notes.Paint(*window.renderer, engine.screen().width, engine.screen().height, desktop->note());
      SDL_RenderPresent(window.renderer);
    });
    while (input.Poll()) {
      input.FeedAxes();
      const Uint64 now = SDL_GetPerformanceCounter();
      engine.Step(std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrameSeconds));
      last = now;
      speaker.Update([&](Mixer& m) { audio.Follow(engine, m); });

      const int rate = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : kDefaultFrameRate;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      const double left = 1.0 / rate - spent;
      if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
  } catch (const std::exception& e) {
    std::cerr << "missionshooter play: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<PlayOptions>();
  auto* command = app.add_subcommand("play", "Play the game in a window with the mouse and keyboard");
  command->add_option("--data-dir", options->dataDirectory, "Folder of the store and the game's files")
      ->check(option_checks::DataFolder());
  command->add_option("--width", options->width, "Window width in pixels")
      ->capture_default_str()
      ->check(option_checks::Integer(320, 8192));
  command->add_option("--height", options->height, "Window height in pixels")
      ->capture_default_str()
      ->check(option_checks::Integer(240, 8192));
  command->add_flag("--fullscreen", options->fullscreen, "Fill the screen");
  command->footer(
      "Controls: left click presses buttons, toggles and sliders; in a mission WASD moves, the left button held off the "
      "buttons fires and drags to look (the right button looks without firing), R reloads, Esc pauses. The X at the top "
      "right of a full-screen ad closes it early (a rewarded ad closed so pays nothing). For testers: F9 "
      "takes the network off line and back, F10 makes ad loads fail (no fill) and succeed again. Closing the window "
      "quits and writes the store.");
  command->callback([options, &exitCode] { exitCode = Play(*options); });
}

}  // namespace ms
