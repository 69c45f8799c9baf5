#pragma once
// The services of the headless host: every call is recorded; the local clock runs on the engine's
// real time from a set start, so day and hour timers work on virtual time.

#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace ms {

class HeadlessServices final : public Services {
 public:
  static constexpr const char* kDefaultVersion = "1.2";
  static constexpr const char* kDefaultIdentifier = "com.quillory.missionshooter";

  void OpenURL(std::string_view url) override { openedUrls.emplace_back(url); }
  void ShareText(std::string_view text) override { sharedTexts.emplace_back(text); }
  void MoveTaskToBack() override { ++movesToBackground; }
  NetworkReachability internetReachability() const override { return reachability; }
  std::string versionName() const override { return version; }
  std::string applicationIdentifier() const override { return identifier; }
  LocalDateTime localNow() const override;

  // The engine's real time, so the local clock advances with the frames.
  std::function<double()> elapsedSeconds;

  std::vector<std::string> openedUrls;
  std::vector<std::string> sharedTexts;
  int movesToBackground = 0;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  std::string version = kDefaultVersion;
  std::string identifier = kDefaultIdentifier;
  LocalDateTime startTime{2026, 1, 1, 12, 0, 0};
};

// Adds whole seconds to a date and time, across days, months and years.
LocalDateTime AddSeconds(const LocalDateTime& time, long long seconds);

}  // namespace ms
