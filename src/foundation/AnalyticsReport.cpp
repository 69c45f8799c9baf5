/*
 * Builds versioned event names and passes them to the engine's analytics, the debug log and the
 * SDK wrapper. Send runs the steps in order, and the two analytics channels each have their own
 * guard, so an exception in the engine channel is logged and the SDK event is still tried.
 */
#include "foundation/AnalyticsReport.h"

#include <exception>

#include "foundation/TallowAnalytics.h"
#include "foundation/VersionCode.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// Runs f before returning, so the callers' lambdas can capture their arguments by reference. The
// second handler catches exceptions that do not derive from std::exception.
template <class F>
void Guarded(Engine& engine, std::string_view what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine.log().Error("Analytics report " + std::string(what) + " failed: " + e.what());
  } catch (...) {
    engine.log().Error("Analytics report " + std::string(what) + " failed");
  }
}
}  // namespace

std::string AnalyticsReport::EventName(Engine& engine, std::string_view baseName) {
  const float code = VersionCode::instance ? VersionCode::instance->_CurrentVersionCode
                                           : VersionCode::Compute(engine.services().versionName());
  return std::string(baseName) + VersionCode::Text(code);
}

void AnalyticsReport::ToEngine(Engine& engine, std::string_view eventName, const EventParams& params) {
  Guarded(engine, eventName, [&] { engine.analyticsService().CustomEvent(eventName, params); });
}

std::string AnalyticsReport::EchoLine(std::string_view text) {
  return "<color=#00B5FF><b>" + std::string(text) + "</b></color>";
}

void AnalyticsReport::Echo(Engine& engine, std::string_view text) { engine.log().Info(EchoLine(text)); }

void AnalyticsReport::ToSdk(Engine& engine, std::string_view eventName,
                            const std::optional<SdkParameter>& sdkParameter) {
  Guarded(engine, eventName, [&] {
    TallowAnalytics* sdk = TallowAnalytics::instance.get();
    if (!sdk) {
      engine.log().Warning("No analytics SDK wrapper; " + std::string(eventName) + " was not sent to the SDK");
      return;
    }
    if (sdkParameter) sdk->LogEvent_Int(std::string(eventName), sdkParameter->name, sdkParameter->value);
    else sdk->LogEvent_Simple(std::string(eventName));
  });
}

void AnalyticsReport::Send(Engine& engine, std::string_view baseName, const EventParams& params,
                           const std::optional<SdkParameter>& sdkParameter) {
  // The outer guard covers what the inner ones do not, namely building the name and echoing it. If
  // the name cannot be built, no channel gets the event and the failure is logged under the base
  // name.
  Guarded(engine, baseName, [&] {
    const std::string name = EventName(engine, baseName);
    ToEngine(engine, name, params);
    Echo(engine, name);
    ToSdk(engine, EventName(engine, baseName), sdkParameter);
  });
}

}  // namespace ms
