#pragma once
// The computer's or the phone's own clock, for hosts that play on the wall clock (the window, the
// browser): timers run on between sessions.

#include <cstdint>

#include "platform/services/Services.h"

namespace ms {

// Seconds since 1970-01-01 00:00:00 UTC.
std::int64_t SystemUtcNow();
// The local date and time with the system's UTC offset.
LocalDateTime SystemLocalNow();

}  // namespace ms
