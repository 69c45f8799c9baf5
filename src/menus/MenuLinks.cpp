/*
 * Opens web and store pages through the engine's services and reports some of the taps to
 * analytics. The address prefixes are fields of the menu, and an application id is appended to
 * them to make a store page address.
 */
#include "menus/MenuLinks.h"

#include <string>
#include "foundation/AnalyticsReport.h"
#include "menus/MainMenuUI.h"
#include "menus/StoreLink.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// The game's own id, written into its links as a constant.
constexpr const char* kOwnAppId = "com.quillory.missionshooter";
// Holds the application id and its source tag together, so appending it to the details prefix
// gives the whole address.
constexpr const char* kCrossGameOne = "com.quillory.crossgame.one&utm_source=com.quillory.missionshooter";
constexpr const char* kCrossGameTwo = "com.quillory.crossgame.two&utm_source=com.quillory.missionshooter";
}  // namespace

void MenuLinks::OnPriva() {
  c_.PlayClick();
  c_.engine().services().OpenURL(c_.privacyPolicyAddress);
  AnalyticsReport::Send(c_.engine(), "OnPrivacyPolicyV");
}

void MenuLinks::OnMoreGames() {
  c_.PlayClick();
  c_.engine().services().OpenURL(c_.developerPageAddress);
  AnalyticsReport::Send(c_.engine(), "OnMoreGamesV");
}

void MenuLinks::OnRateUs() {
  AnalyticsReport::Send(c_.engine(), "OnRateUsV");
  c_.PlayClick();
  c_.engine().services().OpenURL(c_.storeDetailsAddress + kOwnAppId);
}

void MenuLinks::OnRateUsInGame() {
  // No page is opened here; the tap is only reported and clicked.
  AnalyticsReport::Send(c_.engine(), "OnRateUsExitV");
  c_.PlayClick();
}

void MenuLinks::OnCrossGameOne() { c_.engine().services().OpenURL(c_.storeDetailsAddress + kCrossGameOne); }

void MenuLinks::OnCrossGameTwo() { c_.engine().services().OpenURL(c_.storeDetailsAddress + kCrossGameTwo); }

// Takes an application id, not an address. The source tag is the running app's own identifier, not
// kOwnAppId.
void MenuLinks::UTM(std::string CossPromoPackageName) {
  c_.engine().services().OpenURL(
      StoreLink::Tagged(c_.storeDetailsAddress, CossPromoPackageName, c_.engine().services().applicationIdentifier()));
}

}  // namespace ms
