#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// Widths as the renderer lays the UI's typeface out: its letters' advances at the size asked for.
TEST(TextLayoutTest, ALineIsAsWideAsItsLettersAtTheirSize) {
  struct Case {
    const char* text;
    int pixels;
    float width;
  };
  for (const Case& c : {Case{"0 / 4", 28, 62.86328f}, Case{"MISSION SHOOTER", 40, 378.94531f}, Case{"", 24, 0},
                        Case{"\u2605", 20, 17.92969f}, Case{"Wi", 2, 7.59961f}})  // below 6 pixels: drawn at 6
    EXPECT_NEAR(LineWidth(c.text, c.pixels), c.width, 1e-3) << c.text << " at " << c.pixels;
  EXPECT_NEAR(LineSkip(28), 32.59375f, 1e-4);
}

// Words stay whole: a line takes the next word while it still fits, a word wider than the label
// keeps a line of its own, and the block is as wide as its widest line.
TEST(TextLayoutTest, WordsWrapAtTheLabelsWidth) {
  struct Case {
    const char* text;
    float wrap;
    int lines;
    float width;
  };
  const char* const popup = "Only 1 Ads Left To Watch To Get 6000 Gold";
  for (const Case& c : {Case{popup, 800, 1, 610.20313f}, Case{popup, 400, 2, 397.96094f},
                        Case{popup, 250, 3, 234.03516f}, Case{"Averyveryverylongword here", 100, 2, 334.53711f},
                        Case{"Two\nlines", 800, 2, 65.11914f}}) {
    const TextExtent extent = MeasureText(c.text, 28, c.wrap);
    EXPECT_EQ(extent.lines, c.lines) << c.text << " in " << c.wrap;
    EXPECT_NEAR(extent.width, c.width, 0.5f) << c.text << " in " << c.wrap;
    EXPECT_NEAR(extent.height, LineSkip(28) * static_cast<float>(c.lines), 1e-3) << c.text << " in " << c.wrap;
  }
  EXPECT_EQ(MeasureText("", 28, 100).lines, 0);
}

// A label's words stand centred in its rectangle at its size in the canvas's scale.
TEST(TextLayoutTest, ALabelsWordsStandCentredAtItsScaledSize) {
  Engine engine{WithHeadlessHost()};
  engine.screen().SetResolution(2560, 1440);
  GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1280, 720};
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  GameObject& object = engine.CreateObject("Gold", &root);
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.sizeDelta = {200, 40};
  Text& label = object.AddComponent<Text>();
  label.text = "0 / 4";
  label.fontSize = 14;  // 28 pixels at twice the reference size

  EXPECT_EQ(LabelPixels(engine, label), 28);
  const UiRect words = DrawnTextRect(engine, label);
  EXPECT_NEAR(words.xMin, 1280 - 31.43164f, 1e-3);
  EXPECT_NEAR(words.xMax, 1280 + 31.43164f, 1e-3);
  EXPECT_NEAR(words.yMin, 720 - 16.29688f, 1e-3);
  EXPECT_NEAR(words.yMax, 720 + 16.29688f, 1e-3);
}

}  // namespace
}  // namespace ms
