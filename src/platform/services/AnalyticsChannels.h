#pragma once
// The two analytics channels the game reports to: the engine's own analytics service (event name
// with a map of boxed values) and the analytics SDK (event name, alone or with one integer).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ms {

using EventValue = std::variant<std::int32_t, float>;
// Parameters in the order the site added them.
using EventParams = std::vector<std::pair<std::string, EventValue>>;

enum class AnalyticsResult { Ok, NotInitialized, Refused };

class EngineAnalyticsService {
 public:
  virtual ~EngineAnalyticsService() = default;
  virtual AnalyticsResult CustomEvent(std::string_view name, const EventParams& params) = 0;
};

struct SdkParameter {
  std::string name;
  std::int32_t value;
  friend bool operator==(const SdkParameter&, const SdkParameter&) = default;
};

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) = 0;
};

}  // namespace ms
