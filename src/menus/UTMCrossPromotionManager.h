#pragma once
// Opens tagged store pages for cross-promotion buttons anywhere in the scene, through `instance`.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class UTMCrossPromotionManager final : public Component {
 public:
  static PerEngine<Ref<UTMCrossPromotionManager>> instance;

  std::string storeDetailsPrefix;  // the build's setting, followed by an application id

  void Awake() override;

  // Opens the tagged store page of an application id (the argument is an id, not an address).
  void OpenLinkUTM(std::string url);

  const HandlerTable& handlers() const override;
  const FieldTable& fields() const override;
};

}  // namespace ms
