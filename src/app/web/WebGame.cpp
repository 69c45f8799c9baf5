#include "app/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/AdCards.h"
#include "app/web/WebPage.h"
#include "app/web/WebServices.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kDefaultFrameRate = 30;
// A stall (a hidden tab, a slow phone) is not played as one huge step of game time.
constexpr double kLongestFrameSeconds = 0.25;
// Animation frames come at the display's rate with a little jitter: a step is taken on the frame
// nearest its time rather than one frame late.
constexpr double kEarlySeconds = 0.002;
// A density-independent point is a CSS pixel, the baseline of 160 dpi.
constexpr float kPointDpi = 160;
// The mouse of a computer's browser plays as one more finger.
constexpr int kMouseFinger = -1;

SessionOptions BrowserSession() {
  SessionOptions options;
  options.dataDirectory = WebGame::kDataFolder;
  options.wrapServices = [](std::unique_ptr<HeadlessServices> device) -> std::unique_ptr<Services> {
    return std::make_unique<WebServices>(std::move(device));
  };
  return options;
}

WebGame& GameOf(void* user) { return *static_cast<WebGame*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  WebGame& game = GameOf(user);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    const Vector2 point = game.ScreenPoint(touch.targetX, touch.targetY);
    const int finger = static_cast<int>(touch.identifier);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) game.controls().Down(finger, point);
    else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) game.controls().Move(finger, point);
    else game.controls().Up(finger);
  }
  return EM_TRUE;  // no scrolling, zooming or made-up mouse clicks
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  WebGame& game = GameOf(user);
  const Vector2 point = game.ScreenPoint(event->targetX, event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) game.controls().Down(kMouseFinger, point);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) game.controls().Move(kMouseFinger, point);
  else game.controls().Up(kMouseFinger);
  return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
  GameOf(user).Resize();
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  GameOf(user).Visibility(!event->hidden);
  return EM_FALSE;
}

void OnAnimationFrame(void* user) { GameOf(user).Frame(emscripten_get_now() / 1000.0); }

FontFile BundledFont() {
  std::ifstream in(WebGame::kFontFile, std::ios::binary);
  FontFile font{WebGame::kFontFile, {std::istreambuf_iterator<char>(in), {}}};
  if (font.bytes.empty()) throw std::runtime_error(std::string("the page's typeface ") + WebGame::kFontFile + " is missing");
  return font;
}

}  // namespace

WebGame::WebGame()
    : session_(std::make_unique<GameSession>(BrowserSession())),
      controls_(session_->engine(), [this](Vector2 point) { return ClickAdCard(session_->engine(), point); }) {
  for (const std::string& notice : session_->notices()) ms_page_note(notice.c_str(), 1);
}

std::unique_ptr<FrameRenderer> MakeCanvasRenderer() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) throw std::runtime_error("this browser gives the page no WebGL 2");
  emscripten_webgl_make_context_current(context);
  auto renderer = std::make_unique<FrameRenderer>(BundledFont());
  ms_page_renderer_ready();
  return renderer;
}

void WebGame::StartRenderer() { renderer_ = MakeCanvasRenderer(); }

void WebGame::Draw() {
  const double before = emscripten_get_now();
  const ScreenState& screen = session_->engine().screen();
  // The game may lower its own resolution (a slow phone): the canvas draws that many pixels and
  // the page stretches them over the screen.
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  if (width != screen.width || height != screen.height) emscripten_set_canvas_element_size(kCanvas, screen.width, screen.height);
  // A high-density screen draws its world at fewer pixels than its HUD and menus.
  renderer_->SetWorldScale(FrameRenderer::WorldScaleForDensity(static_cast<float>(screen.width / cssWidth_)));
  renderer_->Draw(session_->engine(), screen.width, screen.height);
  drawMs_ = emscripten_get_now() - before;
}

void WebGame::Start() {
  Engine& engine = session_->engine();
  engine.log().SetKeepLines(false);
  Resize();
  StartRenderer();
  // The frame is drawn at the frame's drawing step: after LateUpdate and the cameras, before the
  // sequences that wait for the end of the frame.
  engine.SetDrawHook([this] { Draw(); });
  session_->Boot();
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  lastStep_ = due_ = emscripten_get_now() / 1000.0;
  started_ = true;
  running_ = this;
  emscripten_set_main_loop_arg(OnAnimationFrame, this, 0, EM_FALSE);
}

void WebGame::Frame(double now) {
  Engine& engine = session_->engine();
  const int rate = engine.time().targetFrameRate() > 0 ? engine.time().targetFrameRate() : kDefaultFrameRate;
  const double period = 1.0 / rate;
  if (now + kEarlySeconds < due_) return;
  due_ += period;
  if (due_ < now) due_ = now + period;  // fell behind: no burst of catch-up steps

  controls_.FeedAxes();
  drawMs_ = 0;
  const double before = emscripten_get_now();
  engine.Step(std::min(now - lastStep_, kLongestFrameSeconds));
  const double stepped = emscripten_get_now();
  lastStep_ = now;
  ms_storage_save();
  ShowControls();
  ms_page_frame_times(stepped - before - drawMs_, drawMs_);
}

void WebGame::Resize() {
  emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_);
  cssWidth_ = std::max(cssWidth_, 1.0);
  cssHeight_ = std::max(cssHeight_, 1.0);
  // Upright, the page asks the player to turn the phone; the game keeps its landscape screen.
  if (cssWidth_ < cssHeight_ && started_) return;
  const double ratio = emscripten_get_device_pixel_ratio();
  ScreenState& screen = session_->engine().screen();
  screen.SetResolution(static_cast<int>(cssWidth_ * ratio + 0.5), static_cast<int>(cssHeight_ * ratio + 0.5));
  screen.dpi = kPointDpi * static_cast<float>(ratio);
  emscripten_set_canvas_element_size(kCanvas, screen.width, screen.height);
}

void WebGame::Visibility(bool visible) {
  Engine& engine = session_->engine();
  if (!visible) {
    controls_.ReleaseAll();
    engine.SetFocus(false);
    // No frame may come before the tab is closed: what losing focus wrote is saved now.
    engine.prefs().Flush();
    ms_storage_save();
    return;
  }
  engine.SetFocus(true);
  lastStep_ = due_ = emscripten_get_now() / 1000.0;
}

Vector2 WebGame::ScreenPoint(double cssX, double cssY) const {
  const ScreenState& screen = session_->engine().screen();
  const double x = cssX * screen.width / cssWidth_;
  const double y = cssY * screen.height / cssHeight_;
  return {static_cast<float>(x), static_cast<float>(screen.height - y)};
}

std::array<float, 4> WebGame::CssRect(const UiRect& rect) const {
  const ScreenState& screen = session_->engine().screen();
  const float toCss = static_cast<float>(cssWidth_) / static_cast<float>(std::max(screen.width, 1));
  const float height = static_cast<float>(screen.height);
  return {rect.xMin * toCss, (height - rect.yMax) * toCss, (rect.xMax - rect.xMin) * toCss,
          (rect.yMax - rect.yMin) * toCss};
}

void WebGame::ShowControls() {
  const ScreenState& screen = session_->engine().screen();
  const float toCss = static_cast<float>(cssWidth_) / static_cast<float>(std::max(screen.width, 1));
  const float height = static_cast<float>(screen.height);
  const TouchControls::Layout layout = controls_.layout();
  const auto fire = CssRect(layout.fire), reload = CssRect(layout.reload), pause = CssRect(layout.pause);
  const auto stick = controls_.stick();
  const Vector2 origin = stick ? stick->origin : Vector2{0, 0}, knob = stick ? stick->knob : Vector2{0, 0};
  ms_page_controls(controls_.live(), fire.data(), reload.data(), pause.data(), stick.has_value(), origin.x * toCss,
                   (height - origin.y) * toCss, knob.x * toCss, (height - knob.y) * toCss, layout.stickRadius * toCss,
                   controls_.firing());
}

}  // namespace ms
