#include "app/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <string>

#include "app/glhost/SystemFont.h"
#include "platform/ui/TextLayout.h"

namespace ms {
namespace {

// The layout check measures words without the font (platform/ui/TextLayout.h): the renderer's
// atlas, laying out the face it draws with, must measure the same widths, lines and breaks.
TEST(GlyphAtlasTest, MeasuresWordsAsTheLayoutCheckDoes) {
  GlyphAtlas atlas(LoadSystemFont());
  struct Case {
    const char* text;
    int pixels;
    float width;  // of the label the words are wrapped to
  };
  for (const Case& c : {Case{"MISSION SHOOTER", 40, 900}, Case{"Tap PLAY to start your first mission", 22, 1000},
                        Case{"Only 1 Ads Left To Watch To Get 6000 Gold", 28, 300}, Case{"0 / 4", 28, 120},
                        Case{"Want to unlock weapon by 1500 Gold", 24, 600}, Case{"\u2605", 60, 96},
                        Case{"Chapter 1 of 9", 3, 400}}) {
    const std::vector<std::string> lines = atlas.Wrap(c.text, c.pixels, c.width);
    const TextExtent extent = MeasureText(c.text, c.pixels, c.width);
    ASSERT_EQ(extent.lines, static_cast<int>(lines.size())) << c.text;
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, atlas.Width(line, c.pixels));
    EXPECT_NEAR(extent.width, widest, 0.05f) << c.text;
    EXPECT_NEAR(LineSkip(c.pixels), atlas.LineHeight(c.pixels), 0.05f) << c.text;
  }
}

}  // namespace
}  // namespace ms
