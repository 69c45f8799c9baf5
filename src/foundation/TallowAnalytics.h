#pragma once
// The wrapper around the analytics SDK: hands event names over, with or without one integer.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class TallowAnalytics final : public Component {
 public:
  static PerEngine<Ref<TallowAnalytics>> instance;

  void Awake() override;

  void LogEvent_Simple(const std::string& name);
  void LogEvent_Int(const std::string& name, const std::string& parameter, int parameterValue);

  const HandlerTable& handlers() const override;
};

}  // namespace ms
