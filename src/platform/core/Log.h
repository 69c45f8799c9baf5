#pragma once
// The engine's debug log: lines with a level, stamped with the frame and both clocks.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Clock;

enum class LogLevel : std::uint8_t { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
  std::uint64_t frame;
  double realTime;
  double gameTime;
};

class Log {
 public:
  using Listener = std::function<void(const LogLine&)>;

  explicit Log(const Clock& clock) : clock_(clock) {}

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Every line written so far, unless keeping was switched off (long unattended runs).
  const std::vector<LogLine>& lines() const { return lines_; }
  void SetKeepLines(bool keep) { keepLines_ = keep; }
  bool Contains(std::string_view fragment) const;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  const Clock& clock_;
  std::vector<LogLine> lines_;
  std::vector<Listener> listeners_;
  bool keepLines_ = true;
};

}  // namespace ms
