// The window's picture frame by frame, drawn on the GPU from a real game session: the HUD labels
// show where the layout puts them and follow the game, and the tweens the player should see move
// on screen as they run.
#include "app/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopScreen.h"
#include "app/GameSession.h"
#include "app/glhost/OffscreenContext.h"
#include "app/glhost/SystemFont.h"
#include "foundation/PrefKeys.h"
#include "foundation/SceneIndices.h"
#include "kits/EnemyDamage.h"
#include "platform/core/Engine.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One painted frame, rows from the top.
struct Frame {
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
  static int Red(std::uint32_t p) { return static_cast<int>(p >> 16 & 0xFF); }
  static int Green(std::uint32_t p) { return static_cast<int>(p >> 8 & 0xFF); }
  static int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
  static bool Bright(std::uint32_t p) { return Red(p) >= 170 && Green(p) >= 170 && Blue(p) >= 170; }

  // Calls `visit(x, y, pixel)` over a screen rectangle (origin bottom left), clipped to the frame.
  template <class Visit>
  void ForEachIn(const UiRect& rect, Visit&& visit) const {
    const int x0 = std::max(0, static_cast<int>(rect.xMin)), x1 = std::min(kWidth, static_cast<int>(rect.xMax));
    const int y0 = std::max(0, kHeight - static_cast<int>(rect.yMax)), y1 = std::min(kHeight, kHeight - static_cast<int>(rect.yMin));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) visit(x, y, at(x, y));
  }
  int BrightIn(const UiRect& rect) const {
    int n = 0;
    ForEachIn(rect, [&](int, int, std::uint32_t p) { n += Bright(p) ? 1 : 0; });
    return n;
  }
  // Pixels where one frame has text-bright white and the other not: what the labels drew.
  int TextDifferentIn(const Frame& other, const UiRect& rect) const {
    int n = 0;
    ForEachIn(rect, [&](int x, int y, std::uint32_t p) { n += Bright(p) != Bright(other.at(x, y)) ? 1 : 0; });
    return n;
  }
  int DifferentIn(const Frame& other, const UiRect& rect) const {
    int n = 0;
    ForEachIn(rect, [&](int x, int y, std::uint32_t p) { n += p != other.at(x, y) ? 1 : 0; });
    return n;
  }
  double MeanBrightnessIn(const UiRect& rect) const {
    double sum = 0;
    int n = 0;
    ForEachIn(rect, [&](int, int, std::uint32_t p) { sum += Red(p) + Green(p) + Blue(p), ++n; });
    return n > 0 ? sum / (3.0 * n) : 0;
  }
};

class FrameRendererTest : public ::testing::Test {
 protected:
  FrameRendererTest() {
    SessionOptions options;
    options.screen.SetResolution(kWidth, kHeight);
    options.screen.dpi = kDesktopDpi;  // as the window plays
    session_.emplace(std::move(options));
  }
  Engine& engine() { return session_->engine(); }

  Frame Paint(const std::string& note = {}) {
    renderer_.Draw(engine(), kWidth, kHeight, {}, note);
    return {context_.ReadPixels()};
  }
  // Where the window puts the named object now; fails the test when the scene has none.
  UiRect RectOf(const std::string& name) {
    const GameObject* object = engine().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? ScreenRectOf(engine(), *object) : UiRect{};
  }
  std::string TextOf(const std::string& name) {
    const GameObject* object = engine().Find(name);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "";
  }
  void StartClassic(int mission) {
    engine().prefs().SetInt(prefkeys::LevelCount, mission);
    session_->StartScene(scenes::kGameplay);
    engine().Step();
    engine().Step();
  }
  void KillAllEnemies() {
    for (EnemyDamage* enemy : engine().FindObjectsOfType<EnemyDamage>())
      if (!enemy->isDead()) enemy->ApplyDamage(enemy->hitPoints, {}, {}, nullptr, true, false, nullptr, 0);
  }
  // The columns the named object's drawing spans: the leftmost and rightmost pixels that change
  // when it is left out (-1 for both when none do).
  std::pair<int, int> ColumnsOf(const std::string& name, const Frame& with) {
    GameObject& object = *engine().Find(name);
    object.SetActive(false);
    const Frame without = Paint();
    object.SetActive(true);
    int left = -1, right = -1;
    with.ForEachIn({0, 0, kWidth, kHeight}, [&](int x, int y, std::uint32_t p) {
      if (p == without.at(x, y)) return;
      if (left < 0 || x < left) left = x;
      right = std::max(right, x);
    });
    return {left, right};
  }
  // The pixels the object's image changes: those that differ when it is not drawn. The image is
  // switched off rather than its object, which would give its siblings the room.
  std::vector<bool> DrawingOf(GameObject& object) {
    Image& image = *object.GetComponent<Image>();
    const Frame with = Paint();
    image.SetEnabled(false);
    const Frame without = Paint();
    image.SetEnabled(true);
    std::vector<bool> drawn(with.pixels.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = with.pixels[i] != without.pixels[i];
    return drawn;
  }
  // The share of `from`'s pixels that, turned by `radians` counter-clockwise on the screen about
  // `pivot` (picture coordinates), land on pixels of `to`.
  static double Overlap(const std::vector<bool>& from, const std::vector<bool>& to, Vector2 pivot, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    int total = 0, landed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!from[static_cast<std::size_t>(y * kWidth + x)]) continue;
        ++total;
        // Rows grow downwards: turn in a frame whose y grows upwards.
        const float dx = static_cast<float>(x) - pivot.x, dy = pivot.y - static_cast<float>(y);
        const int tx = static_cast<int>(std::lround(pivot.x + dx * c - dy * s));
        const int ty = static_cast<int>(std::lround(pivot.y - (dx * s + dy * c)));
        if (tx >= 0 && ty >= 0 && tx < kWidth && ty < kHeight && to[static_cast<std::size_t>(ty * kWidth + tx)]) ++landed;
      }
    return total > 0 ? static_cast<double>(landed) / total : 0;
  }
  void StartTimeTrial(int mission) {
    engine().prefs().SetInt(prefkeys::TimeMode, 1);
    engine().prefs().SetInt(prefkeys::TimeTrialLevelCount, mission);
    engine().prefs().SetInt(prefkeys::LevelCount, mission + 1);
    session_->StartScene(scenes::kGameplay);
    engine().Step();
    engine().Step();
  }
  // Plays on until the full-screen ad that greets a start has closed by itself.
  void WaitOutFullScreenAd() {
    for (int frame = 0; frame < 600 && engine().ads().fullScreenAdShowing(); ++frame) engine().Step();
    ASSERT_FALSE(engine().ads().fullScreenAdShowing());
  }

  std::optional<GameSession> session_;
  OffscreenContext context_{kWidth, kHeight};
  FrameRenderer renderer_{LoadSystemFont()};
};

// The host's note (the clipboard's) is white text on a strip near the bottom; no note, nothing.
TEST_F(FrameRendererTest, ANoteIsTextOnAStripAndNoNoteIsNothing) {
  const UiRect bottom{0, 0, kWidth, kHeight / 3};
  EXPECT_EQ(Paint().BrightIn(bottom), 0);
  EXPECT_GT(Paint("Copied to the clipboard").BrightIn(bottom), 100);
}

TEST_F(FrameRendererTest, TheHudShowsAmmunitionKillsAndATimeTrialClockThatRuns) {
  StartTimeTrial(6);
  engine().RunSeconds(5);  // past the opening fade
  WaitOutFullScreenAd();
  const Frame first = Paint();
  // Each label's own text is what lights its place: painted without it, the place goes dark.
  for (const char* label : {"bulletCount", "numberEnemies", "Timer"}) {
    const UiRect rect = RectOf(label);
    EXPECT_GT(rect.xMax - rect.xMin, 10) << label << " has no room on the screen";
    EXPECT_GT(first.BrightIn(rect), 30) << label << " (\"" << TextOf(label) << "\") shows no text where it stands";
    Text& text = *engine().Find(label)->GetComponent<Text>();
    const std::string shown = text.text;
    text.text.clear();
    const Frame without = Paint();
    text.text = shown;
    EXPECT_GT(first.DifferentIn(without, rect), 30) << label << "'s text is not what is drawn there";
  }

  const std::string clock = TextOf("Timer");
  engine().RunSeconds(2);
  const Frame later = Paint();
  ASSERT_NE(TextOf("Timer"), clock);
  EXPECT_GT(later.DifferentIn(first, RectOf("Timer")), 20) << "the clock on screen stood still";
  EXPECT_EQ(later.TextDifferentIn(first, RectOf("numberEnemies")), 0) << "the kills changed with none made";

  const std::string kills = TextOf("numberEnemies");
  for (EnemyDamage* enemy : engine().FindObjectsOfType<EnemyDamage>()) {
    enemy->ApplyDamage(1e6f, {}, {}, nullptr, true, false, nullptr, 0);
    break;
  }
  engine().Step();
  ASSERT_NE(TextOf("numberEnemies"), kills);
  EXPECT_GT(Paint().DifferentIn(later, RectOf("numberEnemies")), 20) << "a kill did not show in the count";
}

// On a high-density screen the world is drawn at a share of the pixels and stretched over the
// frame, while the HUD stays at full resolution: the same world, softer, under the same labels.
// A third of 1280 is not a whole number of pixels: that world is stretched all the same.
TEST_F(FrameRendererTest, AWorldDrawnAtAShareOfThePixelsKeepsTheHudAtFullResolution) {
  StartTimeTrial(6);
  engine().RunSeconds(5);  // past the opening fade
  WaitOutFullScreenAd();
  const Frame full = Paint();
  for (const float scale : {0.5f, 1 / 3.0f}) {
    renderer_.SetWorldScale(scale);
    const Frame reduced = Paint();
    ASSERT_TRUE(renderer_.lastWorld().seen);
    const UiRect whole{0, 0, kWidth, kHeight};
    EXPECT_GT(reduced.DifferentIn(full, whole), kWidth * kHeight / 20) << "the world was not drawn at " << scale;
    EXPECT_NEAR(reduced.MeanBrightnessIn(whole), full.MeanBrightnessIn(whole), 4)
        << "the world stretched from " << scale << " is another picture";
    for (const char* label : {"bulletCount", "numberEnemies", "Timer"}) {
      const UiRect rect = RectOf(label);
      EXPECT_LE(reduced.TextDifferentIn(full, rect), full.BrightIn(rect) / 10)
          << label << " is not drawn as sharp at a world scale of " << scale;
    }
  }
}

TEST(WorldScale, KeepsOneAndAHalfToThreePixelsAPointInWholeBlocks) {
  const struct {
    float pixelsPerPoint, scale;
  } densities[] = {{1, 1}, {1.5f, 1}, {2, 1}, {2.625f, 1}, {3, 0.5f}, {4, 0.5f}, {4.5f, 1 / 3.0f}, {12, 0.25f}};
  for (const auto& d : densities)
    EXPECT_FLOAT_EQ(FrameRenderer::WorldScaleForDensity(d.pixelsPerPoint), d.scale) << d.pixelsPerPoint;
}

// The win panel fills the screen and slides in from the right with an out-back ease: on screen it
// must move left every frame, overshoot its place, come back and settle, as its tween runs.
TEST_F(FrameRendererTest, TheWinPanelSlidesInOvershootsAndSettlesFrameByFrame) {
  StartClassic(3);
  engine().RunSeconds(5);
  WaitOutFullScreenAd();
  KillAllEnemies();
  const Canvas& win = *engine().Find("WinCanvas")->GetComponent<Canvas>();
  for (int frame = 0; frame < 300 && !win.enabled(); ++frame) engine().Step(1.0 / 30);
  ASSERT_TRUE(win.enabled());

  // The columns it is drawn over, each frame checked against where the layout puts it now.
  std::vector<std::pair<int, int>> columns;
  for (int frame = 0; frame < 45; ++frame) {  // its 1.5 s, before the interstitial that follows a win
    const Frame painted = Paint();
    const auto [left, right] = ColumnsOf("WinPanel", painted);
    ASSERT_GE(left, 0) << "frame " << frame << ": the panel is not drawn";
    const UiRect laid = RectOf("WinPanel");
    EXPECT_NEAR(left, std::max(0.0f, laid.xMin), 1.5) << "frame " << frame << ": drawn away from its tween";
    EXPECT_NEAR(right + 1, std::min<float>(kWidth, laid.xMax), 1.5) << "frame " << frame << ": drawn away from its tween";
    columns.emplace_back(left, right);
    engine().Step(1.0 / 30);
  }
  // Its drawn offset from where it comes to rest: by the left edge while that is on the screen,
  // else by the right edge.
  const UiRect rest = RectOf("WinPanel");
  std::vector<double> offsets;
  for (const auto& [left, right] : columns)
    offsets.push_back(left > 0 ? left - std::max(0.0f, rest.xMin) : right + 1 - std::min<float>(kWidth, rest.xMax));
  const auto lowest = std::min_element(offsets.begin(), offsets.end());
  EXPECT_GT(offsets.front(), 600) << "it comes in from the right";
  EXPECT_LT(*lowest, -40) << "it overshoots its place";
  for (auto it = offsets.begin() + 1; it <= lowest; ++it) EXPECT_LT(*it, *(it - 1)) << "frame " << it - offsets.begin();
  for (auto it = lowest + 1; it != offsets.end(); ++it) EXPECT_GE(*it, *(it - 1)) << "frame " << it - offsets.begin();
  EXPECT_NEAR(offsets.back(), 0, 1) << "it settles in its place";
}

// Once the panel is in, its buttons grow from nothing about their middle: hidden while the panel
// slides, then wider on every frame until they stand at full size.
TEST_F(FrameRendererTest, TheWinButtonsGrowInOnceThePanelHasSettled) {
  if (auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine().ads())) network->settings().fill = false;
  StartClassic(3);
  engine().RunSeconds(5);
  KillAllEnemies();
  const Canvas& win = *engine().Find("WinCanvas")->GetComponent<Canvas>();
  for (int frame = 0; frame < 300 && !win.enabled(); ++frame) engine().Step(1.0 / 30);
  ASSERT_TRUE(win.enabled());
  Transform& buttons = engine().Find("WinPanelButtons")->transform();
  // How wide the buttons are drawn: the columns that change when they are scaled away.
  const auto drawnWidth = [&] {
    const Frame with = Paint();
    const Vector3 scale = buttons.localScale;
    buttons.localScale = Vector3{};
    const Frame without = Paint();
    buttons.localScale = scale;
    int left = kWidth, right = -1;
    with.ForEachIn({0, 0, kWidth, kHeight}, [&](int x, int y, std::uint32_t p) {
      if (p != without.at(x, y)) left = std::min(left, x), right = std::max(right, x);
    });
    return right < 0 ? 0 : right - left + 1;
  };
  for (int frame = 0; frame < 44; ++frame) {
    if (frame % 4 == 0) {
      EXPECT_EQ(drawnWidth(), 0) << "frame " << frame << " of the slide";
    }
    engine().Step(1.0 / 30);
  }
  std::vector<int> widths;
  for (int frame = 0; frame < 20; ++frame) {
    engine().Step(1.0 / 30);
    widths.push_back(drawnWidth());
  }
  const int full = widths.back();
  EXPECT_GT(full, 200);
  EXPECT_GT(std::count_if(widths.begin(), widths.end(), [&](int w) { return w > 0 && w < full * 0.8; }), 3)
      << "they pop up instead of growing";
  for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_GE(widths[i], widths[i - 1]) << "frame " << i;
}

// The mission opens under a black cover that fades out: frame by frame its drawn darkness is its
// alpha, and it lightens steadily from opaque to gone. Whatever is drawn over it blends each pixel
// the same way in the three pictures taken (as it is, left out, opaque), so their means give the
// cover's drawn alpha whatever lies above.
TEST_F(FrameRendererTest, TheBlackCoverFadesFrameByFrameAsItsAlphaRuns) {
  if (auto* network = dynamic_cast<SimulatedAdNetwork*>(&engine().ads())) network->settings().fill = false;
  StartClassic(3);
  GameObject& cover = *engine().Find("BlackImage");
  Image& image = *cover.GetComponent<Image>();
  std::vector<double> alphas;
  for (int frame = 0; frame < 170; ++frame) {
    if (frame % 5 == 0) {
      const UiRect rect = RectOf("BlackImage");
      const double painted = Paint().MeanBrightnessIn(rect);
      image.SetEnabled(false);
      const double uncovered = Paint().MeanBrightnessIn(rect);
      image.SetEnabled(true);
      const float alpha = image.color.a;
      image.color.a = 1;
      const double opaque = Paint().MeanBrightnessIn(rect);
      image.color.a = alpha;
      ASSERT_GT(uncovered - opaque, 5) << "frame " << frame << ": nothing to see under the cover";
      const double drawn = (uncovered - painted) / (uncovered - opaque);
      EXPECT_NEAR(drawn, alpha, 0.03) << "frame " << frame << ": drawn otherwise than its alpha";
      alphas.push_back(drawn);
    }
    engine().Step(1.0 / 30);
  }
  EXPECT_GT(alphas.front(), 0.97);
  EXPECT_LT(alphas.back(), 0.03);
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1] + 0.01) << "sample " << i;
  EXPECT_GE(std::count_if(alphas.begin(), alphas.end(), [](double a) { return a > 0.1 && a < 0.9; }), 8)
      << "it jumps instead of fading";
}

// The loading spinner turns clockwise at its rate: every few frames its drawing is the first
// one's turned by the angle the game has turned it, and neither left standing nor turned the
// other way.
TEST_F(FrameRendererTest, TheLoadingSpinnerTurnsOnScreenAsTheGameTurnsIt) {
  session_->StartScene(scenes::kLoading);
  engine().Step(1.0 / 30);
  GameObject& spinner = *engine().Find("CircleLoading");
  const UiRect rect = RectOf("CircleLoading");
  const Vector2 pivot{(rect.xMin + rect.xMax) / 2, kHeight - (rect.yMin + rect.yMax) / 2};  // picture rows
  const auto turnOf = [&] {
    const Vector3 right = spinner.transform().rotation() * Vector3{1, 0, 0};
    return std::atan2(right.y, right.x);
  };
  const std::vector<bool> first = DrawingOf(spinner);
  const float firstTurn = turnOf();
  for (int sample = 1; sample <= 4; ++sample) {
    engine().Step(1.0 / 30);
    engine().Step(1.0 / 30);
    const float turned = turnOf() - firstTurn;
    ASSERT_LT(turned, -0.1f) << "the spinner turns clockwise";
    const std::vector<bool> now = DrawingOf(spinner);
    const double asTurned = Overlap(first, now, pivot, turned);
    EXPECT_GT(asTurned, 0.95) << "sample " << sample;
    EXPECT_LT(Overlap(first, now, pivot, 0), asTurned - 0.05) << "sample " << sample << ": drawn standing still";
    EXPECT_LT(Overlap(first, now, pivot, -turned), asTurned - 0.05) << "sample " << sample << ": drawn turning back";
  }
}

}  // namespace
}  // namespace ms
