#pragma once
// The services of the headless host: every call is recorded; the device clock runs on the engine's
// real time from a set start, so day and hour timers work on virtual time, and tests can set the
// clock or move to another time zone at any moment.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace ms {

class Clock;

class HeadlessServices final : public Services {
 public:
  static constexpr const char* kDefaultVersion = "1.2";
  static constexpr const char* kDefaultIdentifier = "com.quillory.missionshooter";

  // The device clock runs on this engine's real time from now on.
  void Attach(Engine& engine) override;
  void OpenURL(std::string_view url) override { openedUrls.emplace_back(url); }
  void ShareText(std::string_view text) override { sharedTexts.emplace_back(text); }
  void MoveTaskToBack() override { ++movesToBackground; }
  NetworkReachability internetReachability() const override { return reachability; }
  std::string versionName() const override { return version; }
  std::string applicationIdentifier() const override { return identifier; }
  LocalDateTime localNow() const override;
  std::int64_t utcNow() const override;

  // From now on the device clock reads `local` (in its own offset, which becomes the device's).
  void SetLocalNow(const LocalDateTime& local);
  // The device moves to another time zone: the instant stays, the local time shifts.
  void SetUtcOffset(int minutes);
  int utcOffsetMinutes() const;

  std::vector<std::string> openedUrls;
  std::vector<std::string> sharedTexts;
  int movesToBackground = 0;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  std::string version = kDefaultVersion;
  std::string identifier = kDefaultIdentifier;
  // The local date and time at real time 0, until the clock is set.
  LocalDateTime startTime{2026, 1, 1, 12, 0, 0};

 private:
  double elapsed() const;
  // The clock as last set: the instant it was set to, at the real time it was set.
  struct Setting {
    double unixSeconds;
    double atElapsed;
    int utcOffsetMinutes;
  };
  Setting setting() const;
  std::optional<Setting> set_;
  const Clock* clock_ = nullptr;  // the attached engine's clock; the local clock advances with its frames
};

}  // namespace ms
