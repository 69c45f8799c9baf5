// Pictures of the main screens, checked for properties a broken renderer would lose: something
// drawn, text on the screens that have labels, the fog colour at distance, and two environments
// that look different. Built into the program of the tests that link GL.
#include "app/glhost/Screenshots.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace ms {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    int channels = 0;
    pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
  }
  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const {
    const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
  }
  // Pixels of at least this brightness in every channel: white labels.
  int Bright(int threshold = 200) const {
    int n = 0;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x)
        if (const Rgb c = at(x, y); c.r >= threshold && c.g >= threshold && c.b >= threshold) ++n;
    return n;
  }
  int Colours() const {
    std::map<int, int> seen;
    for (int y = 0; y < height(); y += 2)
      for (int x = 0; x < width(); x += 2) {
        const Rgb c = at(x, y);
        ++seen[c.r << 16 | c.g << 8 | c.b];
      }
    return static_cast<int>(seen.size());
  }

 private:
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> pixels_;
  int width_ = 0, height_ = 0;
};

double MeanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += Distance(a.at(x, y), b.at(x, y));
  return sum / (a.width() * a.height());
}

class ScreenshotsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::filesystem::temp_directory_path() / ("ms-screens-" + std::to_string(::getpid()));
    ScreenshotOptions options;
    options.suite.files = {std::filesystem::path(SCREENS_SCENARIO)};
    options.out = folder_;
    status_ = TakeScreenshots(options);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
  static Picture Shot(const std::string& name) { return Picture(folder_ / (name + ".png")); }

  static inline std::filesystem::path folder_;
  static inline int status_ = -1;
};


// At the reference size, with no layout fault (which would fail the run); the command draws the
// other sizes in CTest cases of their own.
TEST_F(ScreenshotsTest, EveryScreenIsDrawnAtTheAskedSizeWithItsLabels) {
  ASSERT_EQ(status_, 0);
  for (const char* name :
       {"splash", "loading", "main_menu", "main_panel", "links_panel", "mode_select", "level_list",
        "level_list_chapter_2", "time_trial_list", "settings", "quit", "coins_collected", "rewards_store",
        "rewards_popup", "armory", "armory_cash", "upgrade_panel", "armory_packages", "weapon_store",
        "store_confirmation", "mission_small_env", "mission_big_env", "pause", "win_screen", "lose_screen", "rate_us",
        "gift_gun", "tap_to_continue", "cutscene", "interstitial_card"}) {
    const Picture picture = Shot(name);
    ASSERT_TRUE(picture.loaded()) << name;
    EXPECT_EQ(picture.width(), 1280) << name;
    EXPECT_EQ(picture.height(), 720) << name;
    EXPECT_GT(picture.Colours(), 8) << name << " looks blank";
    EXPECT_GT(picture.Bright(170), 300) << name << " shows no text";
  }
}

TEST_F(ScreenshotsTest, EachEnvironmentShowsItsOwnFogAtDistanceAndTheTwoDiffer) {
  ASSERT_EQ(status_, 0);
  const Picture small = Shot("mission_small_env");
  const Picture big = Shot("mission_big_env");
  ASSERT_TRUE(small.loaded() && big.loaded());
  EXPECT_GT(MeanDifference(small, big), 8);
  // Above the horizon at the screen's left edge only fog is seen, under the same HUD backdrop in
  // both: the small environment's fog (#60788D) has its blue 21 over its green, the big one's
  // (#5E7A65) 21 under; the backdrop thins that gap of 42 but keeps its sign.
  const Rgb smallSky = small.at(20, 250), bigSky = big.at(20, 250);
  EXPECT_GT((smallSky.b - smallSky.g) - (bigSky.b - bigSky.g), 10);
}

TEST_F(ScreenshotsTest, TheWinScreenIsNotTheMissionUnderneath) {
  ASSERT_EQ(status_, 0);
  const Picture mission = Shot("mission_small_env");
  const Picture win = Shot("win_screen");
  ASSERT_TRUE(mission.loaded() && win.loaded());
  EXPECT_GT(MeanDifference(mission, win), 8);
}

// A screen whose layout fails the check fails the pictures too, each fault said beside its shot:
// on a screen far too small, the splash's words no longer fit where the scene put them.
TEST(ScreenshotsLayoutTest, ALayoutFaultFailsThePicturesAndIsSaidBesideItsShot) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ms-screens-fault-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "tiny.scenario";
  {
    std::ofstream out(file);
    out << "scenario \"the splash on a tiny screen\"\nboot\nframes 1\nshot splash\n";
  }
  ScreenshotOptions options;
  options.suite.files = {file};
  options.out = folder / "pictures";
  options.width = 80;
  options.height = 45;
  ::testing::internal::CaptureStderr();
  const int status = TakeScreenshots(options);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("splash: SplashCanvas/SplashBackdrop/GameName's words"), std::string::npos) << said;
  EXPECT_NE(said.find("layout fault"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(folder / "pictures" / "splash.png"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ms
