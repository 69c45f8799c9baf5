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
#include "app/SoundBank.h"
#include "app/desktop/AudioDevice.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/PlayWindow.h"
#include "app/glhost/SystemFont.h"
#include "app/render/FrameRenderer.h"
#include "app/render/ScaledPicture.h"
#include "platform/core/Engine.h"
#include "platform/store/DataDirectory.h"

namespace ms {

namespace {

// A stall (a dragged window, a debugger) is not played as one huge step of game time.
constexpr double kLongestFrameSeconds = 0.25;

// Ties SDL's lifetime to a scope. It is declared before the window, so SDL_Quit runs after the
// window and renderer are destroyed, even when a later step throws.
struct SdlVideo {
  SdlVideo() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
      throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  ~SdlVideo() { SDL_Quit(); }
};

// The window with its OpenGL ES 3.0 context current.
struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  explicit GlWindow(const PlayOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow("Mission Shooter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    context = SDL_GL_CreateContext(window);
    if (!context) {
      const std::string reason = SDL_GetError();
      SDL_DestroyWindow(window);
      throw std::runtime_error("cannot create an OpenGL ES 3.0 context for the window: " + reason +
                               " (install Mesa's drivers: the Debian packages libegl-mesa0 and libgl1-mesa-dri)");
    }
    SDL_GL_SetSwapInterval(0);  // the loop paces itself
  }
  ~GlWindow() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
  }
  // The drawable's size in pixels, which a full screen or a high-density display may make larger.
  std::pair<int, int> DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
  }
};

}  // namespace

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
    GlWindow window(options);
    openWindow = window.window;
    FrameRenderer renderer(LoadSystemFont());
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
    ScaledPicture picture(ScaledPicture::Stretch::Smooth);
    // The window draws at the frame's drawing step: after LateUpdate and the cameras, before the
    // sequences that wait for the end of the frame.
    engine.SetDrawHook([&] {
      const int width = engine.screen().width, height = engine.screen().height;
      // The game draws at its own resolution (which it steps down on a slow machine); a window of
      // another size shows the picture stretched to fill it.
      const auto [drawableWidth, drawableHeight] = window.DrawableSize();
      picture.Begin({width, height}, {drawableWidth, drawableHeight}, 0);
      renderer.Draw(engine, width, height, input.Pointer(), desktop->note());
      picture.End();
      SDL_GL_SwapWindow(window.window);
    });
    while (input.Poll()) {
      input.FeedAxes();
      const Uint64 now = SDL_GetPerformanceCounter();
      engine.Step(std::min(static_cast<double>(now - last) / ticksPerSecond, kLongestFrameSeconds));
      last = now;
      input.FollowGame();
      speaker.Update([&](Mixer& m) { audio.Follow(engine, m); });
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      const double left = 1.0 / options.fps - spent;
      if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
  } catch (const std::exception& e) {
    std::cerr << "missionshooter play: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace ms
