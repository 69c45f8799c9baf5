/*
 * Runs tagged strings through RichTextForTerminal, once plain and once coloured, and compares both
 * results exactly.
 */
#include "app/RichText.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

TEST(RichText, TagsBecomeTerminalColoursOrAreStripped) {
  struct Case {
    std::string text;
    std::string plain;
    std::string coloured;
  };
  // In the first case 00B5FF becomes 0;181;255. The reset that ends the bold also clears the
  // colour, so the colour is sent again after it. The second case drops the alpha digits, 80.
  const Case cases[] = {
      {"<color=#00B5FF><b>GameWinv12</b></color>", "GameWinv12",
       "\033[38;2;0;181;255m\033[1mGameWinv12\033[0m\033[38;2;0;181;255m\033[0m"},
      {"<color=#FF000080>red</color> rest", "red rest", "\033[38;2;255;0;0mred\033[0m rest"},
      {"unclosed <b>bold", "unclosed bold", "unclosed \033[1mbold\033[0m"},
      // Not our tags, or not tags at all: text as it stands.
      {"a < b and <i>c</i> <color=blue>x</color>", "a < b and <i>c</i> <color=blue>x</color>",
       "a < b and <i>c</i> <color=blue>x</color>"},
      {"stray </b> close", "stray </b> close", "stray </b> close"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RichTextForTerminal(c.text, false), c.plain) << c.text;
    EXPECT_EQ(RichTextForTerminal(c.text, true), c.coloured) << c.text;
  }
}

}  // namespace
}  // namespace ms
