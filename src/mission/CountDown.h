#pragma once
// A minutes-and-seconds countdown label that starts by itself with a limit chosen by the classic
// mission number and only stops when it reaches zero; it never ends a mission. Its state is
// shared by every CountDown of the run (the engine) and survives scene changes.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/ui/Widgets.h"

namespace ms {

class CountDown final : public Component {
 public:
  static PerEngine<float> timeLeft;  // seconds
  static PerEngine<bool> stop;
  static PerEngine<bool> finalState;  // set once the countdown has stopped

  float minutes = 0;
  float seconds = 0;
  Ref<Text> text;

  void Start() override;
  void Update() override;

  void startTimer(float from);
  // Refreshes the label every 0.2 game seconds until the countdown stops.
  Sequence ShowTime();

  // The limit in seconds for a "LevelCount"; 0 when the table has none.
  static int LimitFor(int levelCount);
  // Whole minutes, a colon, and the seconds rounded (halves away from zero) to two digits: 4:05.
  static std::string Label(float minutes, float seconds);

 private:
  void Step(float deltaTime);
};

}  // namespace ms
