#pragma once
// GameplayControl's ad breaks: each puts up the "Loading Ad" cover with both banners hidden,
// shows an interstitial after a fixed real-time wait, takes the cover down and brings the banners
// back as its screen wants them. One sequence plays them all; the breaks differ only in their
// numbers and calls, listed below.

#include "platform/core/Sequence.h"

namespace ms {

class GameplayControl;

// One ad break's steps, in real seconds.
struct AdBreak {
  float loadingSeconds;  // the loading panel shows this long before the cover (0: no loading panel)
  float coverSeconds;    // the cover shows this long before the ad is asked for
  void (*showAd)();
  float afterSeconds;  // then this long before the cover goes
  void (*firstBanner)();  // the banners after it, in this order
  void (*secondBanner)();
  bool hideMinimap;  // the minimap goes with the break
};

class MissionAdBreaks {
 public:
  // The breaks of the win, loss, pause, Home, Restart and Next screens.
  static const AdBreak kLevelClear, kLose, kPause, kHome, kRestart, kNext;

  explicit MissionAdBreaks(GameplayControl& control) : c_(control) {}

  Sequence Play(AdBreak steps);

 private:
  void CoverForAd();

  GameplayControl& c_;
};

}  // namespace ms
