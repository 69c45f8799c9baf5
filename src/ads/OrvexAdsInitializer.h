#pragma once
// Start-up of the secondary ad network. No SDK of that network is connected: the unit keeps its
// settings and reports a completed start-up when such an SDK calls it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ms {

class QuilloryAd;

class OrvexAdsInitializer final : public Component {
 public:
  Ref<QuilloryAd> quilloryAd;  // wired in the scene; not read
  std::string _gameId;         // the network's game identifier; not read

  // Asks nothing of the game: with no SDK connected there is nothing to start.
  void InitializeAds() {}
  // The network's start-up-complete notification.
  void OnInitializationComplete();

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
