/*
 * Checks the addresses that the menu's link operations hand to the platform, and the text that
 * sharing hands over. The headless services record both instead of opening anything. Two different
 * app ids are tried, so an id fixed in the code could not satisfy both.
 */
#include "menus/StoreLink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/MainMenuUI.h"
#include "menus/ShareNetwork.h"
#include "menus/UTMCrossPromotionManager.h"
#include "menus/UTMManager.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

constexpr const char* kPrefix = "https://store.example/store/apps/details?id=";

class StoreLinkTest : public ::testing::Test {
 protected:
  Engine engine{WithHeadlessHost()};
  // Bound to the engine's own services, so engine has to be declared first.
  HeadlessServices& services = static_cast<HeadlessServices&>(engine.services());
};

// The three tagged-link operations open the same form, tagged with the running app's own id as the
// platform reports it, not with the game's id written into the fixed links.
TEST_F(StoreLinkTest, EveryTaggedLinkOperationCarriesTheRunningAppsIdInTheEscapedReferrer) {
  const struct {
    const char* ownId;
    // What follows the prefix: the target id, then the referrer. Its inner equals sign is escaped
    // as %3D, while the one after "referrer" stays plain.
    const char* opened;
  } builds[] = {
      {"com.quillory.missionshooter",
       "com.quillory.crossgame.two&referrer=utm_source%3Dcom.quillory.missionshooter"},
      {"com.example.rebuilt", "com.quillory.crossgame.two&referrer=utm_source%3Dcom.example.rebuilt"},
  };
  MainMenuUI& menu = engine.CreateObject("MainMenuUI").AddComponent<MainMenuUI>();
  menu.storeDetailsAddress = kPrefix;
  UTMManager& utm = engine.CreateObject("UTMManager").AddComponent<UTMManager>();
  utm.storeDetailsPrefix = kPrefix;
  UTMCrossPromotionManager& cross =
      engine.CreateObject("UTMCrossPromotionManager").AddComponent<UTMCrossPromotionManager>();
  cross.storeDetailsPrefix = kPrefix;
  // The first two call the component directly; the third goes through the static instance, which
  // must be the component created above.
  const std::function<void()> operations[] = {
      [&] { menu.UTM("com.quillory.crossgame.two"); },
      [&] { utm.UTM("com.quillory.crossgame.two"); },
      [&] { UTMCrossPromotionManager::instance->OpenLinkUTM("com.quillory.crossgame.two"); },
  };
  for (const auto& build : builds) {
    // Changed after the components exist, so each operation has to ask for the id when it is
    // called.
    services.identifier = build.ownId;
    for (std::size_t i = 0; i < std::size(operations); ++i) {
      // Cleared before each call, so the single entry belongs to this operation.
      services.openedUrls.clear();
      operations[i]();
      ASSERT_EQ(services.openedUrls.size(), 1u) << "operation " << i;
      EXPECT_EQ(services.openedUrls[0], std::string(kPrefix) + build.opened) << "operation " << i;
    }
  }
}

TEST_F(StoreLinkTest, ShareHandsTheTextToTheShareServiceEvenWhenEmpty) {
  ShareNetwork& share = engine.CreateObject("ShareNetwork").AddComponent<ShareNetwork>();
  for (const char* text : {"Play with me: https://store.example/x?id=a&b=c", ""}) {
    share.link = text;
    share.shareText();
    ASSERT_FALSE(services.sharedTexts.empty());
    EXPECT_EQ(services.sharedTexts.back(), text);
  }
  // One entry for each text, the empty one included, and no page opened along the way.
  EXPECT_EQ(services.sharedTexts.size(), 2u);
  EXPECT_TRUE(services.openedUrls.empty());
}

}  // namespace
}  // namespace ms
