/*
 * Checks that the shipped links load in the expected form and that broken or missing ones raise a
 * LinkSettingsError whose message leads to the file and, where there is one, the line or key.
 */
#include "scenes/LinkSettings.h"

#include <gtest/gtest.h>

#include "platform/core/Resources.h"

namespace ms {
namespace {

// Turns the outcome into text: input that is accepted gives "no error", which contains none of the
// expected messages and so fails the case.
std::string ErrorOf(const std::string& text) {
  try {
    LinkSettings::Parse(text, "links.json");
  } catch (const LinkSettingsError& e) {
    return e.what();
  }
  return "no error";
}

TEST(LinkSettings, TheShippedLinksHaveTheStoreDetailsPrefixBeforeTheApplicationId) {
  const LinkSettings links = LinkSettings::Load(Resources(MISSIONSHOOTER_ASSETS_DIR));
  // The prefix must end at the equals sign because an application id is appended directly to it.
  EXPECT_TRUE(links.storeDetailsPrefix.ends_with("/store/apps/details?id=")) << links.storeDetailsPrefix;
  EXPECT_TRUE(links.developerPage.find("/store/apps/developer?id=") != std::string::npos) << links.developerPage;
  EXPECT_FALSE(links.privacyPolicy.empty());
}

TEST(LinkSettings, RejectsAMissingOrMalformedSettingNamingTheFileAndKey) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"storeDetailsPrefix\": \"a\",\n \"developerPage\": }", "links.json:2: not valid JSON"},
      {"{\"developerPage\": \"a\", \"privacyPolicy\": \"b\"}", "missing key \"storeDetailsPrefix\""},
      {"{\"storeDetailsPrefix\": 7, \"developerPage\": \"a\", \"privacyPolicy\": \"b\"}",
       "\"storeDetailsPrefix\" must be a non-empty text"},
      {"{\"storeDetailsPrefix\": \"a\", \"developerPage\": \"\", \"privacyPolicy\": \"b\"}",
       "\"developerPage\" must be a non-empty text"},
  };
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos) << ErrorOf(c.text);
}

TEST(LinkSettings, AMissingFileNamesItself) {
  try {
    LinkSettings::Load(Resources(std::filesystem::temp_directory_path() / "no-such-assets"));
    // Reached only when Load does not throw.
    FAIL() << "missing links load";
  } catch (const LinkSettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("links.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ms
