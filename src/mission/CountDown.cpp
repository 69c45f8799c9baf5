/*
 * Counts game time down from a limit picked by mission number and shows it on a label. Update
 * takes off each frame's time through Step, while ShowTime separately redraws the label from the
 * minutes and seconds Step left behind.
 */
#include "mission/CountDown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Progress.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<float> CountDown::timeLeft{300};
PerEngine<bool> CountDown::stop{true};
PerEngine<bool> CountDown::finalState{false};

namespace {
constexpr float kRefreshSeconds = 0.2f;

struct LimitRow {
  int firstLevel, lastLevel, seconds;
};
constexpr LimitRow kLimits[] = {
    {1, 2, 180},   {3, 4, 200},   {5, 5, 220},   {6, 7, 230},   {8, 12, 250},
    {13, 13, 300}, {14, 15, 400}, {16, 23, 450}, {24, 24, 500}, {25, 30, 600},
};
}  // namespace

int CountDown::LimitFor(int levelCount) {
  // Both ends of a row count: mission 8 and mission 12 give 250, and mission 31 matches no row and
  // gives 0.
  for (const LimitRow& row : kLimits)
    if (levelCount >= row.firstLevel && levelCount <= row.lastLevel) return row.seconds;
  return 0;
}

std::string CountDown::Label(float minutesValue, float secondsValue) {
  char label[32];
  std::snprintf(label, sizeof label, "%d:%02ld", static_cast<int>(minutesValue), std::lround(secondsValue));
  return label;
}

void CountDown::Start() {
  const int limit = LimitFor(Progress(engine().prefs()).MissionNumber(MissionMode::Classic));
  if (limit == 0) return;
  startTimer(static_cast<float>(limit));
  engine().prefs().SetInt(prefkeys::Time, limit);
}

void CountDown::Update() { Step(engine().time().deltaTime()); }

void CountDown::startTimer(float from) {
  stop = false;
  timeLeft = from;
  // Sets minutes and seconds before ShowTime first draws them.
  Step(engine().time().deltaTime());
  StartSequence(ShowTime());
}

void CountDown::Step(float deltaTime) {
  // finalState is set on the step after the one that stopped the countdown.
  if (stop) {
    finalState = true;
    return;
  }
  timeLeft -= deltaTime;
  minutes = std::floor(timeLeft / 60);
  // The cap keeps rounding from reaching 60: 119.7 seconds left gives 1 and 59, not "1:60".
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  // Minutes drop to -1 only once timeLeft is below zero, so exactly zero still counts as running.
  if (minutes < 0) {
    stop = true;
    minutes = 0;
    seconds = 0;
  }
}

Sequence CountDown::ShowTime() {
  while (!stop) {
    if (text) text->text = Label(minutes, seconds);
    co_await WaitForGameSeconds(kRefreshSeconds);
  }
}

}  // namespace ms
