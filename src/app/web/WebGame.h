#pragma once
// The game in the browser's page: the session on the store mirrored to IndexedDB, stepped on the
// page's animation frames at the game's frame rate and drawn by the renderer into the canvas's
// WebGL 2 context, the canvas's fingers and mouse through the touch controls (a full-screen ad's
// card takes them first), and the tab's visibility as the app's focus. Lives as long as the page.

#include <array>
#include <memory>

#include "app/GameSession.h"
#include "app/TouchControls.h"
#include "app/render/FrameRenderer.h"

namespace ms {

// The WebGL 2 context on the page's canvas, current, and a renderer in it; throws when the browser
// has none.
std::unique_ptr<FrameRenderer> MakeCanvasRenderer();

class WebGame {
 public:
  // The folder the page fills from IndexedDB before the game starts.
  static constexpr const char* kDataFolder = "/data";
  // The typeface the page's build puts beside the assets.
  static constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";

  WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Boots the game and hands the page's animation frames to it; returns at once.
  void Start();

  // One animation frame of the page: a step of the game when one is due.
  void Frame(double nowSeconds);
  // The canvas's size changed (a turn of the phone, full screen).
  void Resize();
  // The tab was hidden or shown again.
  void Visibility(bool visible);

  Engine& engine() { return session_->engine(); }
  TouchControls& controls() { return controls_; }
  // Screen pixels (origin bottom left) of a point in the canvas's CSS pixels (origin top left).
  Vector2 ScreenPoint(double cssX, double cssY) const;
  // A rectangle of the screen in the canvas's CSS pixels: left, top, width, height.
  std::array<float, 4> CssRect(const UiRect& rect) const;

  // The page's one game, once started (for the page's tests, WebProbe.cpp).
  static WebGame* running() { return running_; }

 private:
  void ShowControls();
  void StartRenderer();
  void Draw();

  std::unique_ptr<GameSession> session_;
  TouchControls controls_;
  std::unique_ptr<FrameRenderer> renderer_;
  double drawMs_ = 0;  // the last frame's drawing
  double cssWidth_ = 1, cssHeight_ = 1;
  double due_ = 0;      // page time (seconds) at which the next step is due
  double lastStep_ = 0;
  bool started_ = false;
  static inline WebGame* running_ = nullptr;
};

}  // namespace ms
