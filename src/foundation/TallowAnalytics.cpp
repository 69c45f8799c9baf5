/*
 * Passes event names to the engine's analytics SDK and offers both logging methods through a
 * handler table. `Awake` records the component as the engine's instance and keeps its object
 * across scene loads.
 */
#include "foundation/TallowAnalytics.h"

#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<TallowAnalytics>> TallowAnalytics::instance;

void TallowAnalytics::Awake() {
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void TallowAnalytics::LogEvent_Simple(const std::string& name) { engine().analyticsSdk().LogEvent(name, std::nullopt); }

void TallowAnalytics::LogEvent_Int(const std::string& name, const std::string& parameter, int parameterValue) {
  engine().analyticsSdk().LogEvent(name, SdkParameter{parameter, parameterValue});
}

const HandlerTable& TallowAnalytics::handlers() const {
  // Built on the first call and shared by all instances.
  static const HandlerTable table = {
      MS_HANDLER(TallowAnalytics, LogEvent_Simple),
      MS_HANDLER(TallowAnalytics, LogEvent_Int),
  };
  return table;
}

}  // namespace ms
