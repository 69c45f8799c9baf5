/*
 * Runs the cooldown as a small state machine in Update, with the stored flag as trigger and `stop`
 * as running state. A cleared flag loads the length from the economy table and starts the label's
 * sequence, which shows the minutes and seconds Update leaves. At the end `stop` finishes that
 * sequence, and the next Update sets the flag to 1.
 */
#include "economy/CooldownTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr float kSecondsPerMinute = 60;
constexpr float kLastSecond = 59;
}  // namespace

void CooldownTimer::Start() {
  stop = true;
  engine().prefs().SetInt(flagKey_, 1);
}

void CooldownTimer::Update() {
  PrefStore& prefs = engine().prefs();
  // `once` stays false during this countdown: the flag remains 0 until the end and would otherwise
  // restart it every frame.
  if (prefs.GetInt(flagKey_, 0) == 0 && once) {
    once = false;
    stop = false;
    timeLeft = EconomyTable::Of(engine()).*restartSeconds_;
    StartSequence(ShowTimeLeft());
  }
  if (stop) {
    prefs.SetInt(flagKey_, 1);
    once = true;
    return;
  }
  timeLeft -= engine().time().deltaTime();
  minutes = std::floor(timeLeft / kSecondsPerMinute);
  // The cap keeps rounding from showing 60: 119.7 seconds left give 1 minute and 59.7, capped to
  // 59, hence "1:59".
  seconds = std::min(std::fmod(timeLeft, kSecondsPerMinute), kLastSecond);
  if (minutes < 0) {
    stop = true;
    minutes = 0;
    seconds = 0;
  }
}

void CooldownTimer::startTimer(float from) {
  stop = false;
  timeLeft = from;
  StartSequence(ShowTimeLeft());
}

std::string CooldownTimer::FormatTimeLeft(float minutes, float seconds) {
  const long wholeSeconds = std::lround(seconds);
  return std::to_string(std::lround(minutes)) + ":" + (wholeSeconds < 10 ? "0" : "") + std::to_string(wholeSeconds);
}

Sequence CooldownTimer::ShowTimeLeft() {
  while (!stop) {
    if (Text* label = Statictext.get()) label->text = FormatTimeLeft(minutes, seconds);
    co_await WaitForGameSeconds(kRefreshSeconds);
  }
}

const HandlerTable& CooldownTimer::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(CooldownTimer, startTimer),
  };
  return table;
}

const FieldTable& CooldownTimer::fields() const {
  static const FieldTable table = {
      MS_FIELD(CooldownTimer, timeLeft),
      MS_FIELD(CooldownTimer, stop),
      MS_FIELD(CooldownTimer, minutes),
      MS_FIELD(CooldownTimer, seconds),
      MS_FIELD(CooldownTimer, once),
  };
  return table;
}

}  // namespace ms
