#pragma once
// The readable lines of `missionshooter run`: scene changes, analytics events and debug lines,
// each stamped with the real and game time.

#include <ostream>
#include <string_view>

#include "platform/services/AnalyticsChannels.h"

namespace ms {

class Engine;

class RunOutput final : public EngineAnalyticsService, public AnalyticsSdk {
 public:
  // `colours`: the output is a terminal, so the log's rich-text tags become its colours;
  // otherwise they are stripped.
  RunOutput(Engine& engine, std::ostream& out, bool colours = false);

  AnalyticsResult CustomEvent(std::string_view name, const EventParams& params) override;
  void LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) override;
  void Line(std::string_view text);

 private:
  Engine& engine_;
  std::ostream& out_;
  bool colours_;
};

}  // namespace ms
