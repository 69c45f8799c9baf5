#include <string>

#include "menus/MainMenuUI.h"
#include "menus/ShareNetwork.h"
#include "menus/UTMCrossPromotionManager.h"
#include "menus/UTMManager.h"
#include "scenes/LinkSettings.h"
#include "scenes/MainMenuSceneParts.h"

namespace ms::scenes::menu {

namespace {
constexpr const char* kOwnAppId = "com.quillory.missionshooter";
constexpr const char* kCrossGameOne = "com.quillory.crossgame.one";
constexpr const char* kCrossGameTwo = "com.quillory.crossgame.two";
constexpr const char* kShareInvitation = "Join me in Mission Shooter: ";
}  // namespace

void BuildCrossPromotionAndSharing(Engine& engine, GameObject* root, MainMenuUI& menu, const LinkSettings& links) {
  // Created after the menu, so it starts after the menu has shown its panels and can stand in front.
  UTMManager& utm = engine.CreateObject("UTMManager").AddComponent<UTMManager>();
  utm.storeDetailsPrefix = links.storeDetailsPrefix;
  // It stands in front of the links panel: the play buttons stay in reach while it is up.
  utm.MainPanel = menu.MainPanel2;
  GameObject& panel = Panel(engine, "CrossPromotionPanel", root, false);
  utm.CrossPromotionPanel = &panel;
  HandlerButton(engine, &panel, utm, "UTMManager", "UTM", &UTMManager::UTM, std::string(kCrossGameOne));
  HandlerButton(engine, &panel, utm, "UTMManager", "UTM", &UTMManager::UTM, std::string(kCrossGameTwo));
  HandlerButton(engine, &panel, utm, "UTMManager", "CloseUTMCrossPromotion", &UTMManager::CloseUTMCrossPromotion);

  GameObject* menuLinks = menu.MainPanel2.get();
  UTMCrossPromotionManager& cross =
      engine.CreateObject("UTMCrossPromotionManager").AddComponent<UTMCrossPromotionManager>();
  cross.storeDetailsPrefix = links.storeDetailsPrefix;
  HandlerButton(engine, menuLinks, cross, "UTMCrossPromotionManager", "OpenLinkUTM",
                &UTMCrossPromotionManager::OpenLinkUTM, std::string(kCrossGameTwo));

  ShareNetwork& share = engine.CreateObject("ShareNetwork").AddComponent<ShareNetwork>();
  share.link = kShareInvitation + links.storeDetailsPrefix + kOwnAppId;
  HandlerButton(engine, menuLinks, share, "ShareNetwork", "shareText", &ShareNetwork::shareText);
}

}  // namespace ms::scenes::menu
