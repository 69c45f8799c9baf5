#pragma once
// Device services that differ by host: links, sharing, the activity, reachability, app identity and
// the local clock. The headless host records every call so tests and scenarios can check them.

#include <string>
#include <string_view>

namespace ms {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

struct LocalDateTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The text form the game stores and parses back: "MM/dd/yyyy HH:mm:ss".
std::string FormatLocalDateTime(const LocalDateTime& time);
bool ParseLocalDateTime(std::string_view text, LocalDateTime& out);

class Services {
 public:
  virtual ~Services() = default;
  virtual void OpenURL(std::string_view url) = 0;
  virtual void ShareText(std::string_view text) = 0;
  // The quit button keeps the app running and sends it to the background.
  virtual void MoveTaskToBack() = 0;
  virtual NetworkReachability internetReachability() const = 0;
  virtual std::string versionName() const = 0;
  virtual std::string applicationIdentifier() const = 0;
  virtual LocalDateTime localNow() const = 0;
};

}  // namespace ms
