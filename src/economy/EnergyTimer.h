#pragma once
// The currency strip of a menu panel: cash, gold and energy (redrawn as they change), with energy
// refilled to full (40) an
// hour after the panel was opened (both the economy's numbers) and a countdown to that refill. The
// hour counts on the absolute instant, so a change of time zone or of daylight saving neither
// shortens nor stretches it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/Services.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Widgets.h"

namespace ms {

class EnergyTimer final : public Component {
 public:
  Ref<Text> cashCount;
  Ref<Text> goldCount;
  Ref<Text> energyCount;
  Ref<Text> time;  // the countdown, "HH:MM:SS"

  // The countdown starts now: every opening of the panel starts the hour afresh.
  void Start() override;
  void Update() override;

  // How "energyTime" is stored: local date and time with its UTC offset, "2026-01-01T12:00:00+02:00".
  static std::string FormatStartTime(const LocalDateTime& local);
  // The instant a stored text names; none for a text without an offset or that is not a date.
  static std::optional<std::int64_t> ParseStartTime(std::string_view text);
  // "00:50:05" for 50 minutes and 5 seconds.
  static std::string FormatCountdown(std::int64_t seconds);

 private:
  void StartCountdown();
  // When the countdown started; an unreadable or future start is restarted from now.
  std::int64_t CountdownStart();
  void ShowCurrencies();

  std::vector<PrefStore::Watch> currencyWatches_;

  // The stored start as last read, and the instant it names: read every frame, it seldom changes.
  std::optional<std::string> readStart_;
  std::optional<std::int64_t> readInstant_;
};

}  // namespace ms
