#pragma once
// Device services that differ by host: links, sharing, the activity, reachability, app identity and
// the local clock. The headless host records every call so tests and scenarios can check them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// A wall-clock date and time in a time zone `utcOffsetMinutes` east of UTC.
struct LocalDateTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int utcOffsetMinutes = 0;
};

// The text form the game stores and parses back: "MM/dd/yyyy HH:mm:ss" (the offset is not part of it).
std::string FormatLocalDateTime(const LocalDateTime& time);
bool ParseLocalDateTime(std::string_view text, LocalDateTime& out);

// Seconds since 1970-01-01 00:00:00 UTC of a local date and time, its offset applied.
std::int64_t UnixSeconds(const LocalDateTime& time);
// The local date and time of an instant in the zone `utcOffsetMinutes` east of UTC.
LocalDateTime LocalDateTimeAt(std::int64_t unixSeconds, int utcOffsetMinutes);

// "YYYY-MM-DDTHH:MM[:SS]" with an optional "Z" or "+HH:MM"/"-HH:MM" suffix; the offset is set
// only when the text names one. Rejects impossible dates (February 30) and times.
struct IsoDateTime {
  LocalDateTime local;
  std::optional<int> utcOffsetMinutes;
};
std::optional<IsoDateTime> ParseIsoDateTime(std::string_view text);
// "+HH:MM" or "-HH:MM", from -12:00 to +14:00, as minutes east of UTC.
std::optional<int> ParseUtcOffset(std::string_view text);

class Engine;

class Services {
 public:
  virtual ~Services() = default;
  // The engine that owns the services hands itself over once, before any other call (a host
  // whose clock runs on the engine's time reads it through the engine).
  virtual void Attach(Engine& engine) = 0;
  virtual void OpenURL(std::string_view url) = 0;
  virtual void ShareText(std::string_view text) = 0;
  // The quit button keeps the app running and sends it to the background.
  virtual void MoveTaskToBack() = 0;
  virtual NetworkReachability internetReachability() const = 0;
  virtual std::string versionName() const = 0;
  virtual std::string applicationIdentifier() const = 0;
  // The local date and time, with the device's UTC offset.
  virtual LocalDateTime localNow() const = 0;
  // The absolute instant, seconds since 1970-01-01 00:00:00 UTC, as the device clock says.
  virtual std::int64_t utcNow() const = 0;
};

}  // namespace ms
