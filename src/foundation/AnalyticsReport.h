#pragma once
// How every site reports an event: the name is the base name followed by the version code; the
// engine channel gets the name with a fresh parameter map, the debug log an echo line, and the
// SDK wrapper the same name, alone or with one integer parameter. Sites that deviate from this
// compose the same pieces themselves.
//
// A report never stops its caller: a failing channel is caught and logged. Without a version
// provider the code is computed from the app's version name on the spot, so names stay right;
// without the SDK wrapper the SDK event is skipped and a warning says so.

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsChannels.h"

namespace ms {

class Engine;

class AnalyticsReport {
 public:
  // The whole convention, in order: engine event, echo line, SDK event.
  static void Send(Engine& engine, std::string_view baseName, const EventParams& params = {},
                   const std::optional<SdkParameter>& sdkParameter = std::nullopt);

  // The base name followed by the version code's text form ("OnPlayV" gives "OnPlayV12").
  static std::string EventName(Engine& engine, std::string_view baseName);
  static void ToEngine(Engine& engine, std::string_view eventName, const EventParams& params);
  // "<color=#00B5FF><b>" + text + "</b></color>" to the debug log.
  static void Echo(Engine& engine, std::string_view text);
  static std::string EchoLine(std::string_view text);
  static void ToSdk(Engine& engine, std::string_view eventName,
                    const std::optional<SdkParameter>& sdkParameter = std::nullopt);
};

}  // namespace ms
