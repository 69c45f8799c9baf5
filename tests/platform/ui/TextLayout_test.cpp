#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// Widths as the window's font draws them (its letters' advances, rounded to whole pixels).
TEST(TextLayoutTest, ALineIsAsWideAsItsLettersAtTheirSize) {
  struct Case {
    const char* text;
    int pixels;
    float width;
  };
  for (const Case& c : {Case{"0 / 4", 28, 63}, Case{"MISSION SHOOTER", 40, 377}, Case{"Wi", 14, 18}, Case{"", 24, 0},
                        Case{"\u2605", 20, 13}})
    EXPECT_FLOAT_EQ(LineWidth(c.text, c.pixels), c.width) << c.text << " at " << c.pixels;
  EXPECT_FLOAT_EQ(LineSkip(28), 33);
  EXPECT_FLOAT_EQ(LineSkip(20), 24);
}

// Words stay whole where they fit; a block of several lines takes the whole wrap width.
TEST(TextLayoutTest, WordsWrapAtTheLabelsWidth) {
  struct Case {
    const char* text;
    float wrap;
    int lines;
    float width;
  };
  const char* const popup = "Only 1 Ads Left To Watch To Get 6000 Gold";  // 614 pixels wide at 28
  for (const Case& c : {Case{popup, 800, 1, 614}, Case{popup, 400, 2, 400}, Case{popup, 200, 4, 200},
                        Case{"Averyveryverylongword here", 200, 3, 200}, Case{"Two\nlines", 800, 2, 800}}) {
    const TextExtent extent = MeasureText(c.text, 28, c.wrap);
    EXPECT_EQ(extent.lines, c.lines) << c.text << " in " << c.wrap;
    EXPECT_FLOAT_EQ(extent.width, c.width) << c.text << " in " << c.wrap;
    EXPECT_FLOAT_EQ(extent.height, 33.0f * static_cast<float>(c.lines)) << c.text << " in " << c.wrap;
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
  EXPECT_FLOAT_EQ(words.xMin, 1280 - 31.5f);
  EXPECT_FLOAT_EQ(words.xMax, 1280 + 31.5f);
  EXPECT_FLOAT_EQ(words.yMin, 720 - 16.5f);
  EXPECT_FLOAT_EQ(words.yMax, 720 + 16.5f);
}

}  // namespace
}  // namespace ms
