/*
 * Checks that every activation of the tip shows one quote and moves the stored index on by one.
 * Place wires the tip and activates it, ShowAgain toggles it for another showing, and Stored reads
 * what the next showing will start from. The stored value is one past the quote on screen, so it
 * can equal the list's length; the wrap happens when it is next read.
 */
#include "menus/LoadingQuote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

class LoadingQuoteTest : public ::testing::Test {
 protected:
  // A tip with these quotes, shown at once (the first showing).
  LoadingQuote& Place(std::vector<std::string> quotes) {
    GameObject& object = engine.CreateObject("LoadingQuote");
    // Kept inactive while it is wired, because activation is what shows a quote and it needs the
    // list and the text by then.
    object.SetActive(false);
    LoadingQuote& quote = object.AddComponent<LoadingQuote>();
    quote.Quotes = std::move(quotes);
    quote.LoadingQuoteText = &engine.CreateObject("LoadingQuoteText").AddComponent<Text>();
    object.SetActive(true);
    return quote;
  }
  static void ShowAgain(LoadingQuote& quote) {
    quote.gameObject().SetActive(false);
    quote.gameObject().SetActive(true);
  }
  // The tip never stores -100 in these tests, so that result means the key is absent.
  int Stored() { return engine.prefs().GetInt("QuoteIndex", -100); }

  Engine engine{WithHeadlessHost()};
};

TEST_F(LoadingQuoteTest, ShowsTheQuotesInListOrderOnePerShowingAndWraps) {
  LoadingQuote& quote = Place({"a", "b", "c"});
  const struct {
    const char* shown;
    // Value in the store after the showing. The third of three quotes leaves 3, which the fourth
    // showing takes as a fresh start: it shows "a" and stores 1.
    int stored;
  } showings[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"a", 1}, {"b", 2}};
  for (std::size_t i = 0; i < std::size(showings); ++i) {
    if (i > 0) ShowAgain(quote);
    EXPECT_EQ(quote.LoadingQuoteText->text, showings[i].shown) << "showing " << i;
    EXPECT_EQ(Stored(), showings[i].stored) << "showing " << i;
  }
}

TEST_F(LoadingQuoteTest, PicksTheQuoteByTheStoredIndexAndStartsOverPastTheEnd) {
  const struct {
    int stored;
    const char* shown;
    int next;
  } cases[] = {{0, "a", 1}, {1, "b", 2}, {2, "c", 3}, {3, "a", 1}, {4, "a", 1}, {1000, "a", 1}};
  for (const auto& c : cases) {
    engine.prefs().SetInt("QuoteIndex", c.stored);
    LoadingQuote& quote = Place({"a", "b", "c"});
    EXPECT_EQ(quote.LoadingQuoteText->text, c.shown) << "stored " << c.stored;
    EXPECT_EQ(quote.QuoteIndex, c.next - 1) << "stored " << c.stored;
    EXPECT_EQ(Stored(), c.next) << "stored " << c.stored;
    // The index is the tip's only key, and survives in the store for the next loading screen.
    ASSERT_EQ(engine.prefs().Entries().size(), 1u);
    EXPECT_EQ(engine.prefs().Entries()[0].first, "QuoteIndex");
    // Removes the tip before the next case places another; the store is kept and overwritten by
    // that case.
    engine.Destroy(&quote.gameObject());
    engine.ApplyPendingDestroys();
  }
}

TEST_F(LoadingQuoteTest, HidingTheTipLeavesTheStoreAlone) {
  LoadingQuote& quote = Place({"a", "b"});
  quote.gameObject().SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(quote.LoadingQuoteText->text, "a");
}

TEST_F(LoadingQuoteTest, ASingleQuoteIsShownEveryTime) {
  LoadingQuote& quote = Place({"only"});
  // The stored 1 already equals the list's length, so each further showing wraps to the same
  // quote.
  ShowAgain(quote);
  ShowAgain(quote);
  EXPECT_EQ(quote.LoadingQuoteText->text, "only");
  EXPECT_EQ(Stored(), 1);
}

}  // namespace
}  // namespace ms
