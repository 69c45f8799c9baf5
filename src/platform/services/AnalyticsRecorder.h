#pragma once
// Analytics sinks of the host: a recorder that keeps every event for checks, a JSON-lines file
// sink, and a fan-out that hands each event to several sinks.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/AnalyticsChannels.h"

namespace ms {

class Clock;

struct RecordedEngineEvent {
  std::string name;
  EventParams params;
  std::uint64_t frame;
  double realTime;
};

struct RecordedSdkEvent {
  std::string name;
  std::optional<SdkParameter> parameter;
  std::uint64_t frame;
  double realTime;
};

class AnalyticsRecorder final : public EngineAnalyticsService, public AnalyticsSdk {
 public:
  explicit AnalyticsRecorder(const Clock& clock) : clock_(clock) {}
  AnalyticsResult CustomEvent(std::string_view name, const EventParams& params) override;
  void LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) override;

  const std::vector<RecordedEngineEvent>& engineEvents() const { return engineEvents_; }
  const std::vector<RecordedSdkEvent>& sdkEvents() const { return sdkEvents_; }

 private:
  const Clock& clock_;
  std::vector<RecordedEngineEvent> engineEvents_;
  std::vector<RecordedSdkEvent> sdkEvents_;
};

// Appends each event as one JSON object on its own line, through the file layer. A line that
// cannot be written (a full disk) is dropped: the game goes on, and `report` hears of it once per
// run of failures, with the reason.
class JsonlAnalyticsSink final : public EngineAnalyticsService, public AnalyticsSdk {
 public:
  using Reporter = std::function<void(std::string message)>;
  // Throws std::runtime_error naming the file when it cannot be opened for appending.
  JsonlAnalyticsSink(std::filesystem::path file, const Clock& clock, Reporter report = {});
  AnalyticsResult CustomEvent(std::string_view name, const EventParams& params) override;
  void LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) override;

 private:
  void Append(const std::string& line);

  std::filesystem::path file_;
  const Clock& clock_;
  Reporter report_;
  bool failing_ = false;
};

// A channel that a test made throw on every report.
struct AnalyticsChannelFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Hands each event to every sink added, in order; the engine channel's result is the first one's.
// Tests can make a channel throw from inside, as a broken service would.
class AnalyticsFanout final : public EngineAnalyticsService, public AnalyticsSdk {
 public:
  void Add(EngineAnalyticsService* engineSink, AnalyticsSdk* sdkSink);
  AnalyticsResult CustomEvent(std::string_view name, const EventParams& params) override;
  void LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) override;

  // From now on reports to that channel throw AnalyticsChannelFault and reach no sink.
  void SetEngineFailing(bool failing) { engineFailing_ = failing; }
  void SetSdkFailing(bool failing) { sdkFailing_ = failing; }

 private:
  std::vector<EngineAnalyticsService*> engineSinks_;
  std::vector<AnalyticsSdk*> sdkSinks_;
  bool engineFailing_ = false;
  bool sdkFailing_ = false;
};

}  // namespace ms
