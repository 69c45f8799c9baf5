/*
 * Checks how a scenario line is split into words and how words are joined back into a line. A
 * table covers blanks, quotes, escapes and comments for SplitLine, and an unclosed quote must
 * raise a LineError that names its column. JoinWords is tested as the inverse: splitting what it
 * wrote must give the same words again.
 */
#include "app/scenario/Tokens.h"

#include <gtest/gtest.h>

#include "app/scenario/Script.h"

namespace ms::scenario {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Words words;
};

// Names each case after its line, with control characters spelt out.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << '\'';
  for (const char* p = c.line; *p; ++p) {
    if (*p == '\t') *os << "\\t";
    else if (*p == '\r') *os << "\\r";
    else *os << *p;
  }
  *os << '\'';
}

class SplitScenarioLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScenarioLineTest, SplitsIntoWords) { EXPECT_EQ(SplitLine(GetParam().line), GetParam().words); }

// Quotes may start and end inside a word, so gold"en ite"m is one word, and an empty pair still
// gives an empty word. A backslash escapes a quote or another backslash and otherwise stays, as in
// a\b. After # a colour needs exactly 6 or 8 hex digits: the cases with 7 and 12 are read as
// comments.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitScenarioLineTest,
    ::testing::Values(SplitCase{"wait   5", {"wait", "5"}},
                      SplitCase{"\twait 5\r", {"wait", "5"}},
                      SplitCase{"", {}},
                      SplitCase{"# a whole comment line", {}},
                      SplitCase{"wait 5 # five seconds", {"wait", "5"}},
                      SplitCase{"wait 5# no blank before the comment", {"wait", "5"}},
                      SplitCase{R"(expect text objective == "Kill 2 Terrorist")",
                                {"expect", "text", "objective", "==", "Kill 2 Terrorist"}},
                      SplitCase{R"(expect log "a # inside quotes stays")", {"expect", "log", "a # inside quotes stays"}},
                      SplitCase{R"(expect log "say \"hi\" \\ back")", {"expect", "log", R"(say "hi" \ back)"}},
                      SplitCase{R"(expect log "a\b")", {"expect", "log", R"(a\b)"}},
                      SplitCase{R"(pref set string name "")", {"pref", "set", "string", "name", ""}},
                      SplitCase{R"(call Shop.Buy gold"en ite"m 3)", {"call", "Shop.Buy", "golden item", "3"}},
                      // A colour standing alone is a word; anything else after '#' is a comment.
                      SplitCase{"expect render fog == #808080FF # grey", {"expect", "render", "fog", "==", "#808080FF"}},
                      SplitCase{"expect color A == #00ff00", {"expect", "color", "A", "==", "#00ff00"}},
                      SplitCase{"wait 5 #C0FFEE1", {"wait", "5"}},
                      SplitCase{"wait 5 #DEADBEEFcafe", {"wait", "5"}}));

TEST(SplitScenarioLine, UnterminatedQuoteNamesItsColumn) {
  try {
    SplitLine(R"(expect text Title == "Kill 2)");
    FAIL() << "an unterminated quote must be rejected";
  } catch (const LineError& e) {
    EXPECT_NE(std::string(e.what()).find("unterminated quote"), std::string::npos) << e.what();
    // Columns count from 1 and point at the opening quote: the 21 characters before it are expect,
    // text, Title and == with their blanks.
    EXPECT_NE(std::string(e.what()).find("column 22"), std::string::npos) << e.what();
  }
  // The last quote is escaped and belongs to the text, so the word is never closed.
  EXPECT_THROW(SplitLine(R"(expect log "ends in an escaped quote\")"), LineError);
}

TEST(JoinScenarioWords, QuotesWhatSplittingWouldChangeAndRoundTrips) {
  // One word holds a blank, a #, quotes and a backslash, each of which would be read differently
  // without quoting. The empty word would vanish altogether.
  const Words words = {"expect", "text", "Title", "==", "Kill 2 # \"Terrorist\" \\", ""};
  const std::string line = JoinWords(words);
  // Words that split unchanged stay bare. In the quoted one, the inner quotes and the backslash
  // are escaped.
  EXPECT_EQ(line, R"(expect text Title == "Kill 2 # \"Terrorist\" \\" "")");
  EXPECT_EQ(SplitLine(line), words);
}

}  // namespace
}  // namespace ms::scenario
