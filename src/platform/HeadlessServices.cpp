/*
 * Derives the headless local time by adding the elapsed engine seconds to a fixed start, using
 * calendar arithmetic with no time zone.
 */
#include "platform/HeadlessServices.h"

#include <chrono>
#include <cmath>

namespace ms {

LocalDateTime AddSeconds(const LocalDateTime& t, long long seconds) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  const auto start = day + hours{t.hour} + minutes{t.minute} + std::chrono::seconds{t.second};
  const auto moved = start + std::chrono::seconds{seconds};
  // Flooring also suits negative offsets: one second before midnight falls on the previous day at
  // 23:59:59, leaving a non-negative time of day.
  const sys_days movedDay = floor<days>(moved);
  const year_month_day ymd{movedDay};
  const hh_mm_ss clock{moved - movedDay};
  return LocalDateTime{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                       int(clock.hours().count()), int(clock.minutes().count()), int(clock.seconds().count())};
}

LocalDateTime HeadlessServices::localNow() const {
  const double elapsed = elapsedSeconds ? elapsedSeconds() : 0.0;
  // Only whole seconds count, so 1.9 elapsed adds 1; without a clock function the start time is
  // returned.
  return AddSeconds(startTime, static_cast<long long>(std::floor(elapsed)));
}

}  // namespace ms
