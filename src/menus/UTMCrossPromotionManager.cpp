/*
 * Keeps one manager reachable for each engine and turns an application id into a tagged store
 * page, with the running app as the source.
 */
#include "menus/UTMCrossPromotionManager.h"

#include "menus/StoreLink.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<UTMCrossPromotionManager>> UTMCrossPromotionManager::instance;

// A later Awake replaces the earlier reference, so the last manager to wake is the one used.
void UTMCrossPromotionManager::Awake() { instance = this; }

void UTMCrossPromotionManager::OpenLinkUTM(std::string url) {
  engine().services().OpenURL(StoreLink::Tagged(storeDetailsPrefix, url, engine().services().applicationIdentifier()));
}

const HandlerTable& UTMCrossPromotionManager::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(UTMCrossPromotionManager, OpenLinkUTM),
  };
  return table;
}

const FieldTable& UTMCrossPromotionManager::fields() const {
  static const FieldTable table = {
      MS_FIELD(UTMCrossPromotionManager, storeDetailsPrefix),
  };
  return table;
}

}  // namespace ms
