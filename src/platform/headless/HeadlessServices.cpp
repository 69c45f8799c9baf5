/*
 * Computes the device clock as a base instant plus the engine's real time since that base was set.
 * Until it is set, the base is `startTime` at real time 0. Without an attached engine the elapsed
 * time is 0 and the clock stands still.
 */
#include "platform/headless/HeadlessServices.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace ms {

void HeadlessServices::Attach(Engine& engine) { clock_ = &engine.time(); }

double HeadlessServices::elapsed() const { return clock_ ? clock_->realTime() : 0.0; }

HeadlessServices::Setting HeadlessServices::setting() const {
  if (set_) return *set_;
  return Setting{static_cast<double>(UnixSeconds(startTime)), 0.0, startTime.utcOffsetMinutes};
}

std::int64_t HeadlessServices::utcNow() const {
  const Setting s = setting();
  // Rounds down to whole seconds: set at real time 3.2 and read at 5.9, the clock has moved 2.7
  // seconds and shows 2.
  return static_cast<std::int64_t>(std::floor(s.unixSeconds + (elapsed() - s.atElapsed)));
}

int HeadlessServices::utcOffsetMinutes() const { return setting().utcOffsetMinutes; }

LocalDateTime HeadlessServices::localNow() const { return LocalDateTimeAt(utcNow(), utcOffsetMinutes()); }

void HeadlessServices::SetLocalNow(const LocalDateTime& local) {
  set_ = Setting{static_cast<double>(UnixSeconds(local)), elapsed(), local.utcOffsetMinutes};
}

void HeadlessServices::SetUtcOffset(int minutes) {
  const Setting s = setting();
  // Keep the fraction of the running second, so the clock does not stall at the change.
  set_ = Setting{s.unixSeconds + (elapsed() - s.atElapsed), elapsed(), minutes};
}

}  // namespace ms
