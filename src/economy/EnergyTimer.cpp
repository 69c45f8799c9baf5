/*
 * Keeps the panel's labels in step with the store and refills energy once enough time has passed.
 * Start stores the present as the countdown's start and watches the currencies; Update then
 * compares that stored text, parsed back to an instant, with the clock every frame. The refill
 * itself only writes the store, and the watch on energy redraws the count.
 */
#include "economy/EnergyTimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "economy/EconomyTable.h"
#include "foundation/PrefKeys.h"
#include "foundation/Progress.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr std::size_t kQuotedCharacters = 40;

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->text = text;
}

// A stored text as a warning may show it: short, printable ASCII only.
std::string Quoted(std::string_view text) {
  std::string shown;
  // Works byte by byte, so a character of several UTF-8 bytes shows as several question marks.
  for (const char c : text.substr(0, kQuotedCharacters)) shown += (c >= ' ' && c <= '~') ? c : '?';
  if (text.size() > kQuotedCharacters) shown += "...";
  return "\"" + shown + "\"";
}
}  // namespace

void EnergyTimer::Start() {
  StartCountdown();
  ShowCurrencies();
  PrefStore& prefs = engine().prefs();
  currencyWatches_.push_back(prefs.WatchKey(std::string(prefkeys::Cash), [this] { ShowCurrencies(); }));
  currencyWatches_.push_back(prefs.WatchKey(std::string(prefkeys::Energy), [this] { ShowCurrencies(); }));
  currencyWatches_.push_back(Progress(prefs).WatchGold([this] { ShowCurrencies(); }));
}

void EnergyTimer::Update() {
  const PrefStore& prefs = engine().prefs();
  const EconomyTable& economy = EconomyTable::Of(engine());
  // Full energy needs no countdown, so the stored start is not even read and the clock shows zero.
  if (prefs.GetInt(prefkeys::Energy, 0) >= economy.fullEnergy) {
    SetText(time, FormatCountdown(0));
    return;
  }
  const std::int64_t elapsed = engine().services().utcNow() - CountdownStart();
  if (elapsed >= economy.energyRefillSeconds) engine().prefs().SetInt(prefkeys::Energy, economy.fullEnergy);
  // Held at zero because elapsed may already exceed the refill time in the frame that refills.
  SetText(time, FormatCountdown(std::max<std::int64_t>(0, economy.energyRefillSeconds - elapsed)));
}

void EnergyTimer::ShowCurrencies() {
  const PrefStore& prefs = engine().prefs();
  SetText(cashCount, std::to_string(prefs.GetInt(prefkeys::Cash, 0)));
  SetText(goldCount, std::to_string(Progress(prefs).Gold()));
  SetText(energyCount, std::to_string(prefs.GetInt(prefkeys::Energy, 0)));
}

void EnergyTimer::StartCountdown() {
  engine().prefs().SetString(prefkeys::EnergyTime, FormatStartTime(engine().services().localNow()));
}

std::int64_t EnergyTimer::CountdownStart() {
  const std::int64_t now = engine().services().utcNow();
  const std::string stored = engine().prefs().GetString(prefkeys::EnergyTime, "");
  // Parses only when the text has changed; readStart_ begins without a value, so even an empty
  // stored text is parsed the first time.
  if (readStart_ != stored) {
    readInstant_ = ParseStartTime(stored);
    readStart_ = stored;
  }
  const std::optional<std::int64_t> started = readInstant_;
  if (started && *started <= now) return *started;
  engine().log().Warning("EnergyTimer on " + gameObject().name() + ": \"energyTime\" " + Quoted(stored) +
                         (started ? " lies in the future" : " is not a date and time with its UTC offset") +
                         "; the energy countdown starts again from now");
  // Writing a fresh start replaces the bad text, so the warning does not repeat every frame.
  StartCountdown();
  return now;
}

std::string EnergyTimer::FormatStartTime(const LocalDateTime& t) {
  // The sign is written apart from the digits, since -30 / 60 is 0 and would lose it: -30 minutes
  // gives "-00:30".
  const int offset = std::abs(t.utcOffsetMinutes);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                     t.second, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::optional<std::int64_t> EnergyTimer::ParseStartTime(std::string_view text) {
  const std::optional<IsoDateTime> parsed = ParseIsoDateTime(text);
  if (!parsed || !parsed->utcOffsetMinutes) return std::nullopt;
  return UnixSeconds(parsed->local);
}

std::string EnergyTimer::FormatCountdown(std::int64_t seconds) {
  // Hours are not wrapped at 24, and the caller keeps seconds from being negative; 5025 gives 1,
  // 83 % 60 = 23 and 45, so "01:23:45".
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace ms
