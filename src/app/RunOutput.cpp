/*
 * Prints an engine's scene loads, log lines and analytics events as they happen. The constructor
 * hooks this object into the engine, and every callback ends in Line, which adds the time stamps.
 */
#include "app/RunOutput.h"

#include <fmt/format.h>

#include "app/RichText.h"
#include "platform/core/Engine.h"

namespace ms {

RunOutput::RunOutput(Engine& engine, std::ostream& out, bool colours)
    : engine_(engine), out_(out), colours_(colours) {
  // Passed twice because one object serves both analytics interfaces. The listeners below capture
  // `this`, so the object must stay alive and in place while the engine can call them.
  engine_.AddAnalyticsSink(this, this);
  engine_.AddSceneLoadedListener(
      [this](int index) { Line(fmt::format("scene {} ({}) loaded", index, engine_.SceneName(index))); });
  engine_.log().AddListener(
      [this](const LogLine& line) {
        Line(fmt::format("log {}: {}", LogLevelName(line.level), RichTextForTerminal(line.text, colours_)));
      });
}

// Flushes each line, so a reader on a pipe sees it at once.
void RunOutput::Line(std::string_view text) {
  out_ << fmt::format("[real {:9.3f} | game {:9.3f}] {}\n", engine_.time().realTime(), engine_.time().gameTime(),
                      text)
       << std::flush;
}

AnalyticsResult RunOutput::CustomEvent(std::string_view name, const EventParams& params) {
  std::string text = fmt::format("event {}", name);
  for (const auto& [key, value] : params)
    text += std::visit([&, k = key](auto v) { return fmt::format(" {}={}", k, v); }, value);
  Line(text);
  return AnalyticsResult::Ok;
}

void RunOutput::LogEvent(std::string_view name, const std::optional<SdkParameter>& parameter) {
  Line(parameter ? fmt::format("sdk-event {} {}={}", name, parameter->name, parameter->value)
                 : fmt::format("sdk-event {}", name));
}

}  // namespace ms
