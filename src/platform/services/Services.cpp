/*
 * Converts between calendar date-times, their text forms and Unix seconds by calculation alone,
 * without reading a clock or the system's time zone. The ISO parser moves one position through the
 * text with helpers that advance it only on success, and the first piece that does not fit ends
 * the parse with nullopt. Offsets are subtracted on the way to Unix seconds and added on the way
 * back, so the two conversions undo each other.
 */
#include "platform/services/Services.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cstdio>

namespace ms {

std::string FormatLocalDateTime(const LocalDateTime& t) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute, t.second);
}

bool ParseLocalDateTime(std::string_view text, LocalDateTime& out) {
  LocalDateTime t;
  int consumed = 0;
  const std::string copy(text);
  // %n is not counted among the six fields; it stores how many characters were read. Comparing
  // that with the length rejects trailing text: "01/02/2026 03:04:05x" reads 19 of 20.
  if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &t.month, &t.day, &t.year, &t.hour, &t.minute,
                  &t.second, &consumed) != 6 ||
      consumed != static_cast<int>(copy.size()))
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  // Written only after the checks, so a failed parse leaves the caller's value alone. The offset
  // becomes 0, as the text carries none.
  out = t;
  return true;
}

namespace {
constexpr int kMinOffsetMinutes = -12 * 60;
constexpr int kMaxOffsetMinutes = 14 * 60;

// A run of exactly `digits` decimal digits at `at`, moved past.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  at += digits;
  return value;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

bool ValidDate(int y, int m, int d) {
  using namespace std::chrono;
  return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}
}  // namespace

std::int64_t UnixSeconds(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days date = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                       day{static_cast<unsigned>(t.day)}};
  // 1970-01-02 01:00 at offset 120 gives 86400 + 3600 = 90000 here, and 82800 once the offset is
  // taken off.
  const std::int64_t civil = date.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
  return civil - t.utcOffsetMinutes * 60LL;
}

LocalDateTime LocalDateTimeAt(std::int64_t unixSeconds, int utcOffsetMinutes) {
  using namespace std::chrono;
  const sys_seconds moment{seconds{unixSeconds + utcOffsetMinutes * 60LL}};
  // Rounds down, not towards zero, so instants before 1970 work: second -1 falls on 1969-12-31 at
  // 23:59:59.
  const sys_days date = floor<days>(moment);
  const year_month_day ymd{date};
  const hh_mm_ss clock{moment - date};
  return LocalDateTime{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                       int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count()),
                       utcOffsetMinutes};
}

std::optional<int> ParseUtcOffset(std::string_view text) {
  std::size_t at = 1;
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const auto hours = Digits(text, at, 2);
  if (!hours || !Expect(text, at, ':')) return std::nullopt;
  const auto minutes = Digits(text, at, 2);
  if (!minutes || at != text.size() || *minutes > 59) return std::nullopt;
  // The sign covers hours and minutes together: "-03:30" is -(180 + 30) = -210.
  const int offset = (text[0] == '-' ? -1 : 1) * (*hours * 60 + *minutes);
  if (offset < kMinOffsetMinutes || offset > kMaxOffsetMinutes) return std::nullopt;
  return offset;
}

std::optional<IsoDateTime> ParseIsoDateTime(std::string_view text) {
  IsoDateTime result;
  LocalDateTime& t = result.local;
  std::size_t at = 0;
  const auto y = Digits(text, at, 4);
  if (!y || !Expect(text, at, '-')) return std::nullopt;
  const auto mo = Digits(text, at, 2);
  if (!mo || !Expect(text, at, '-')) return std::nullopt;
  const auto d = Digits(text, at, 2);
  if (!d || !Expect(text, at, 'T')) return std::nullopt;
  const auto h = Digits(text, at, 2);
  if (!h || !Expect(text, at, ':')) return std::nullopt;
  const auto mi = Digits(text, at, 2);
  if (!mi) return std::nullopt;
  int s = 0;
  if (at < text.size() && text[at] == ':') {
    ++at;
    const auto sec = Digits(text, at, 2);
    if (!sec) return std::nullopt;
    s = *sec;
  }
  if (!ValidDate(*y, *mo, *d) || *h > 23 || *mi > 59 || s > 59) return std::nullopt;
  t = LocalDateTime{*y, *mo, *d, *h, *mi, s, 0};
  const std::string_view zone = text.substr(at);
  // Without a suffix the optional stays empty while the local offset is 0, so a caller can tell
  // this case from "Z".
  if (zone.empty()) return result;
  if (zone == "Z") {
    result.utcOffsetMinutes = 0;
    return result;
  }
  result.utcOffsetMinutes = ParseUtcOffset(zone);
  if (!result.utcOffsetMinutes) return std::nullopt;
  // Copied into the local time as well, because UnixSeconds reads the offset from there.
  t.utcOffsetMinutes = *result.utcOffsetMinutes;
  return result;
}

}  // namespace ms
