/*
 * Logs the network's start-up-complete notification and lists the component's two handlers and its
 * one field in tables that are built on the first call and shared by all instances.
 */
#include "ads/OrvexAdsInitializer.h"

#include "platform/core/Engine.h"

namespace ms {

void OrvexAdsInitializer::OnInitializationComplete() { engine().log().Info("Orvex Ads initialization complete."); }

const HandlerTable& OrvexAdsInitializer::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(OrvexAdsInitializer, InitializeAds),
      MS_HANDLER(OrvexAdsInitializer, OnInitializationComplete),
  };
  return table;
}

const FieldTable& OrvexAdsInitializer::fields() const {
  static const FieldTable table = {
      MS_FIELD(OrvexAdsInitializer, _gameId),
  };
  return table;
}

}  // namespace ms
