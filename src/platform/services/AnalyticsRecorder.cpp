/*
 * Takes events on an engine channel and an SDK channel and keeps them in memory, writes them as
 * JSON lines or passes them on. The recorder and the file sink stamp each event with the clock at
 * the moment of the call. Both channels of the file sink end in Append, which holds the failure
 * flag they share. The fan-out stores bare pointers, so its sinks must outlive it.
 */
#include "platform/services/AnalyticsRecorder.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "platform/store/AtomicFile.h"

#include "platform/core/Clock.h"

namespace ms {

AnalyticsResult AnalyticsRecorder::CustomEvent(std::string_view name, const EventParams& params) {
  engineEvents_.push_back({std::string(name), params, clock_.frameCount(), clock_.realTime()});
  return AnalyticsResult::Ok;
}

void AnalyticsRecorder::LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) {
  sdkEvents_.push_back({std::string(name), parameter, clock_.frameCount(), clock_.realTime()});
}

JsonlAnalyticsSink::JsonlAnalyticsSink(std::filesystem::path file, const Clock& clock, Reporter report)
    : file_(std::move(file)), clock_(clock), report_(std::move(report)) {
  // Appending nothing still opens or creates the file, so an unusable path fails here and not at
  // the first event.
  try {
    AppendToFile(file_, "");
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("cannot open " + file_.string() + " for appending analytics events: " + error.what());
  }
}

void JsonlAnalyticsSink::Append(const std::string& line) {
  try {
    AppendToFile(file_, line + '\n');
    // The exchange reads and clears the flag in one go: fail, fail, succeed gives two reports, one
    // at the first failure and one here.
    if (std::exchange(failing_, false) && report_) report_("analytics events are written to " + file_.string() + " again");
  } catch (const std::runtime_error& error) {
    if (!std::exchange(failing_, true) && report_)
      report_(std::string(error.what()) + "; analytics events are dropped until it can be written");
  }
}

AnalyticsResult JsonlAnalyticsSink::CustomEvent(std::string_view name, const EventParams& params) {
  nlohmann::json values = nlohmann::json::object();
  // The list becomes a JSON object, so a key that occurs twice keeps its last value.
  for (const auto& [key, value] : params)
    std::visit([&, k = key](auto v) { values[k] = v; }, value);
  const nlohmann::json line = {
      {"channel", "engine"}, {"name", name}, {"params", values}, {"real_time", clock_.realTime()}};
  Append(line.dump());
  return AnalyticsResult::Ok;
}

void JsonlAnalyticsSink::LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) {
  nlohmann::json line = {{"channel", "sdk"}, {"name", name}, {"real_time", clock_.realTime()}};
  if (parameter) line["parameter"] = {{"name", parameter->name}, {"value", parameter->value}};
  Append(line.dump());
}

void AnalyticsFanout::Add(EngineAnalyticsService* engineSink, AnalyticsSdk* sdkSink) {
  // Either pointer may be null, which lets a sink join one channel only.
  if (engineSink) engineSinks_.push_back(engineSink);
  if (sdkSink) sdkSinks_.push_back(sdkSink);
}

AnalyticsResult AnalyticsFanout::CustomEvent(std::string_view name, const EventParams& params) {
  if (engineFailing_) throw AnalyticsChannelFault("the engine analytics service failed on " + std::string(name));
  // Stays the answer when no engine sink was added; later sinks are still called whatever the
  // first one returns.
  AnalyticsResult first = AnalyticsResult::NotInitialized;
  for (std::size_t i = 0; i < engineSinks_.size(); ++i) {
    const AnalyticsResult result = engineSinks_[i]->CustomEvent(name, params);
    if (i == 0) first = result;
  }
  return first;
}

void AnalyticsFanout::LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) {
  if (sdkFailing_) throw AnalyticsChannelFault("the analytics SDK failed on " + std::string(name));
  for (AnalyticsSdk* sink : sdkSinks_) sink->LogEvent(name, parameter);
}

}  // namespace ms
