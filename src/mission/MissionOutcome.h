#pragma once
// How GameplayControl's mission ends: the progress step that compares the stored counters every
// frame, the loss with its wait and lose screen, the win with its congratulations pause and the
// animated win screen, and the hold an ending puts on that screen.

#include "platform/core/Sequence.h"

namespace ms {

class GameplayControl;

class MissionOutcome {
 public:
  explicit MissionOutcome(GameplayControl& control) : c_(control) {}

  // The player's death, the kill count shown, the win: in this order, every frame.
  void ProgressStep();
  void LevelFailed();
  void LevelClear(float waitime);
  void HoldWinScreen(float seconds);
  void ShowLevelClearAds();
  Sequence waitFail();
  Sequence LevelClearCouroutine(float waitTime);
  Sequence ShowInGameReview();

 private:
  void CheckPlayerDeath();
  void ShowProgress();
  void CheckWin();
  void ReportWin();

  GameplayControl& c_;
  // When the win screen comes, in real time: the end of the congratulations pause, and how far
  // an ending holds it back past that.
  double winScreenDue_ = 0;
  double winScreenHeldUntil_ = 0;
  bool winScreenShown_ = false;
  bool loseShown_ = false;  // one loss shows one lose screen, however many waits led to it
};

}  // namespace ms
