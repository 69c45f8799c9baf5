/*
 * Renders a hand-written report to HTML in one call and searches the resulting text. Hostile
 * strings sit in three places: a failed seed's reason and replay, a weapon's name, and a script
 * library passed beside the report. Report text must come out as HTML entities, while library code
 * needs another escape.
 */
#include "app/report/ReportPage.h"

#include <gtest/gtest.h>

namespace {

// Text from a failed run's output and from the assets ends up in the page; it must stay text.
TEST(ReportPageTest, OutputOfARunCannotOpenOrCloseMarkup) {
  const nlohmann::json report = {
      {"options", {{"missions", 1}, {"mode", "classic"}, {"failRate", 0.2}}},
      {"seedsRun", 1},
      {"seedsCounted", 0},
      {"adSecondsPerPlayHour", {{"p50", 0.0}}},
      {"failedSeeds",
       {{{"seed", 3}, {"status", 1}, {"reason", "</script><script>alert(1)</script>"}, {"replay", "a <b> & c"}}}},
      {"thresholds", {{"adSecondsPerPlayHour", 90.0}, {"interstitialsPerMission", 1.0}}},
      {"fewestSeedsToRank", 5},
      {"weaponPrices",
       {{{"name", "<img src=x>"}, {"price", 1500}, {"firstAffordable", {{"classic", 3}, {"timetrial", nullptr}}}}}},
      {"allWeaponsPrice", 1500},
      {"hardest", nlohmann::json::array()},
      {"mostLucrative", nlohmann::json::array()},
      {"missions", nlohmann::json::array()},
      {"seeds", nlohmann::json::array()},
  };
  const std::string page = ms::ReportPage(report, {"var lib = '</script>';", ""});
  EXPECT_EQ(page.find("<script>alert"), std::string::npos) << page;
  EXPECT_NE(page.find("&lt;/script&gt;&lt;script&gt;alert(1)"), std::string::npos);
  EXPECT_NE(page.find("a &lt;b&gt; &amp; c"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_NE(page.find("&lt;img src=x&gt;"), std::string::npos);
  // Entities would alter the library's code. In a JavaScript string <\/ still means </, but the
  // HTML parser no longer sees an end tag there.
  EXPECT_NE(page.find("var lib = '<\\/script>';"), std::string::npos);
  // Only the page's own script elements close.
  std::size_t closes = 0;
  for (std::size_t at = page.find("</script>"); at != std::string::npos; at = page.find("</script>", at + 1)) ++closes;
  // A fourth match would mean that some input text closed a script early.
  EXPECT_EQ(closes, 3u);
}

}  // namespace
