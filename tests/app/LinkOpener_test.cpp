#include "app/LinkOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ms {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Only https addresses whose host is a plain name reach the opener; every refusal says why,
// naming the scheme when it is the scheme that is wrong.
TEST(LinkOpenerTest, OnlyHttpsAddressesAreOpened) {
  struct Case {
    std::string address;
    std::optional<std::string> refusal;  // a piece of the log line, or nothing when opened
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.quillory.missionshooter", std::nullopt},
      {"HTTPS://quillory.example/privacy-policy", std::nullopt},
      {"https://quillory.example", std::nullopt},
      {"http://quillory.example/", "\"http\""},
      {"file:///etc/passwd", "\"file\""},
      {"javascript:alert(1)", "\"javascript\""},
      {"market://details?id=com.quillory.missionshooter", "\"market\""},
      {"httpsx://quillory.example", "\"httpsx\""},
      {std::string(40, 'x').append("://quillory.example"), std::string("\"").append(32, 'x').append("...\"")},
      {"", "empty"},
      {"quillory.example/page", "no scheme"},
      {"-https://quillory.example", "no scheme"},
      {"--help", "no scheme"},
      {" https://quillory.example", "no scheme"},
      {"https://quillory.example/a page", "spaces or control characters"},
      {"https://quillory.example/\n--version", "spaces or control characters"},
      {"https://quillory.example/\t", "spaces or control characters"},
      {"https://quillory.example/\x7f", "spaces or control characters"},
      {std::string("https://quillory.example/\0x", 27), "spaces or control characters"},
      {"https:", "no host"},
      {"https:quillory.example", "no host"},
      {"https:///etc/passwd", "no host"},
      {"https://?q=1", "no host"},
      {"https://quillory.example:8443/page", std::nullopt},
      {"https://store-7.quillory.example/a@b", std::nullopt},
      {"https://@", "a user name or password"},
      {"https://:443", "no host"},
      {"https://user:secret@quillory.example/", "a user name or password"},
      {"https://quillory.example@evil.example/", "a user name or password"},
      {"https://evil.example\\@quillory.example/", "a user name or password"},
      {"https://quillory.example:0/", "a port that is not a number"},
      {"https://quillory.example:65536/", "a port that is not a number"},
      {"https://quillory.example:/", "a port that is not a number"},
      {"https://quillory\u202e.example", "outside plain ASCII"},          // right-to-left override
      {"https://quillory.example/\u200bpage", "outside plain ASCII"},      // zero-width space
      {"https://qu\u0456llory.example", "outside plain ASCII"},           // a Cyrillic i among Latin letters
      {"https://xn--qullory-7cf.example", "a host written in another script"},
      {"https://www.XN--80ak6aa92e.com", "a host written in another script"},
      {"https://192.168.1.1/", "a bare address"},
      {"https://[::1]/", "a bare address"},
      {"https://quillory.example./", "not a plain name"},
      {"https://-quillory.example", "not a plain name"},
      {"https://quillory..example", "not a plain name"},
      {"https://quillory.example%2F.evil", "not a plain name"},
      {"https://" + std::string(64, 'a') + ".example", "not a plain name"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refusal = WhyNotOpened(c.address);
    if (!c.refusal) {
      EXPECT_EQ(refusal, std::nullopt) << c.address;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.address;
    EXPECT_THAT(*refusal, HasSubstr(*c.refusal)) << c.address;
  }
}

// The address is one argument of its own after the opener's name: nothing splits or quotes it.
TEST(LinkOpenerTest, TheOpenerGetsTheAddressAsOneArgument) {
  EXPECT_THAT(OpenerArguments("https://quillory.example/a?b=c&d=$(e);f"),
              ElementsAre("xdg-open", "https://quillory.example/a?b=c&d=$(e);f"));
}

}  // namespace
}  // namespace ms
