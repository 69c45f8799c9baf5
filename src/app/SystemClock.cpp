/*
 * Reads the system clock in whole seconds and builds local time from that one reading plus the
 * zone's offset.
 */
#include "app/SystemClock.h"

#include <ctime>

namespace ms {

std::int64_t SystemUtcNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalDateTime SystemLocalNow() {
  const std::time_t now = static_cast<std::time_t>(SystemUtcNow());
  std::tm local{};
  localtime_r(&now, &local);
  // `tm_gmtoff` is seconds east of UTC, so 19800 becomes 330 minutes.
  return LocalDateTimeAt(now, static_cast<int>(local.tm_gmtoff / 60));
}

}  // namespace ms
