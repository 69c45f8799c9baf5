/*
 * Chooses at scene start between a promotion panel and the main panel, and swaps them when the
 * promotion is closed or followed. The choice rests on hasShown, which is kept per engine and so
 * outlasts a single component.
 */
#include "menus/UTMManager.h"

#include "foundation/SceneRefs.h"
#include "menus/StoreLink.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<bool> UTMManager::hasShown{false};

namespace {
using scene_refs::Show;
}  // namespace

void UTMManager::Start() {
  // Both panels start hidden, so whichever was left on in the scene does not matter.
  Show(MainPanel, false);
  Show(CrossPromotionPanel, false);
  bool show = true;
  if (isShowOnce) {
    // With isShowOnce off, hasShown is neither read nor set.
    if (hasShown) {
      Show(MainPanel, true);
      show = false;
    } else {
      hasShown = true;
    }
  }
  Show(CrossPromotionPanel, show);
}

void UTMManager::UTM(std::string CossPromoPackageName) {
  engine().services().OpenURL(
      StoreLink::Tagged(storeDetailsPrefix, CossPromoPackageName, engine().services().applicationIdentifier()));
  // The main panel is put back here too, so it is showing when the player returns from the store.
  CloseUTMCrossPromotion();
}

void UTMManager::CloseUTMCrossPromotion() {
  Show(CrossPromotionPanel, false);
  Show(MainPanel, true);
}

const HandlerTable& UTMManager::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(UTMManager, UTM),
      MS_HANDLER(UTMManager, CloseUTMCrossPromotion),
  };
  return table;
}

const FieldTable& UTMManager::fields() const {
  static const FieldTable table = {
      MS_FIELD(UTMManager, isShowOnce),
      MS_FIELD(UTMManager, storeDetailsPrefix),
  };
  return table;
}

}  // namespace ms
