#include <string>

#include "menus/MainMenuUI.h"
#include "menus/ShareNetwork.h"
#include "menus/UTMCrossPromotionManager.h"
#include "menus/UTMManager.h"
#include "scenes/LinkSettings.h"
#include "scenes/MainMenuSceneParts.h"
#include "scenes/SceneWidgets.h"

namespace ms::scenes::menu {

namespace {
constexpr const char* kOwnAppId = "com.quillory.missionshooter";
constexpr const char* kCrossGameOne = "com.quillory.crossgame.one";
constexpr const char* kCrossGameTwo = "com.quillory.crossgame.two";
constexpr const char* kShareInvitation = "Join me in Mission Shooter: ";
constexpr Vector2 kPromotionButton{250, 56};

// A button of the links at its place, with its words.
void Place(Engine& engine, Button& button, Vector2 at, Vector2 size, const char* words) {
  PlaceAt(button.gameObject(), at, size);
  Caption(engine, button.gameObject(), words);
}
}  // namespace

void BuildCrossPromotionAndSharing(Engine& engine, GameObject& panel, MainMenuUI& menu, const LinkSettings& links) {
  // Created after the menu, so it starts after the menu has shown its panels and can stand in front.
  UTMManager& utm = engine.CreateObject("UTMManager").AddComponent<UTMManager>();
  utm.storeDetailsPrefix = links.storeDetailsPrefix;
  // It stands in front of the links panel: the play buttons stay in reach while it is up.
  utm.MainPanel = menu.MainPanel2;
  menu.MainPanel2->AddAlias("MainPanel");
  utm.CrossPromotionPanel = &panel;
  // In the links' column, which is hidden while it is up.
  PlaceAt(MakeLabel(engine, "Heading", &panel, "Our other games").gameObject(), {0.87f, 0.75f},
                    {250, 40});
  Place(engine, HandlerButton(engine, &panel, utm, "UTMManager", "UTM", &UTMManager::UTM, std::string(kCrossGameOne)),
        {0.87f, 0.66f}, kPromotionButton, "Get Crossgame One");
  Place(engine, HandlerButton(engine, &panel, utm, "UTMManager", "UTM", &UTMManager::UTM, std::string(kCrossGameTwo)),
        {0.87f, 0.55f}, kPromotionButton, "Get Crossgame Two");
  Place(engine,
        HandlerButton(engine, &panel, utm, "UTMManager", "CloseUTMCrossPromotion", &UTMManager::CloseUTMCrossPromotion),
        {0.87f, 0.44f}, kPromotionButton, "No, thanks");

  GameObject* menuLinks = menu.MainPanel2.get();
  UTMCrossPromotionManager& cross =
      engine.CreateObject("UTMCrossPromotionManager").AddComponent<UTMCrossPromotionManager>();
  cross.storeDetailsPrefix = links.storeDetailsPrefix;
  Place(engine,
        HandlerButton(engine, menuLinks, cross, "UTMCrossPromotionManager", "OpenLinkUTM",
                      &UTMCrossPromotionManager::OpenLinkUTM, std::string(kCrossGameTwo)),
        {0.87f, 0.1f}, {180, 48}, "Visit Two");

  ShareNetwork& share = engine.CreateObject("ShareNetwork").AddComponent<ShareNetwork>();
  share.link = kShareInvitation + links.storeDetailsPrefix + kOwnAppId;
  Place(engine, HandlerButton(engine, menuLinks, share, "ShareNetwork", "shareText", &ShareNetwork::shareText),
        {0.87f, 0.22f}, {250, 56}, "Share");
}

}  // namespace ms::scenes::menu
