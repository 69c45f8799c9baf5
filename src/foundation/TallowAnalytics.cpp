/*
 * Forwards events to the engine's analytics SDK from an object that is kept across scene loads and
 * reached through a static reference set in Awake.
 */
#include "foundation/TallowAnalytics.h"

#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"

namespace ms {

Ref<TallowAnalytics> TallowAnalytics::instance;

namespace {
const AppStatics::Reset resetTallowAnalytics{[] { TallowAnalytics::instance = nullptr; }};
}

void TallowAnalytics::Awake() {
  // The last instance to wake takes over the reference; an earlier one is not destroyed.
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void TallowAnalytics::LogEvent_Simple(const std::string& name) { engine().analyticsSdk().LogEvent(name, std::nullopt); }

void TallowAnalytics::LogEvent_Int(const std::string& name, const std::string& parameter, int parameterValue) {
  engine().analyticsSdk().LogEvent(name, SdkParameter{parameter, parameterValue});
}

}  // namespace ms
