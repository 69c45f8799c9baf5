#pragma once
// GameplayControl's ad breaks: each puts up the "Loading Ad" cover with both banners hidden,
// shows an interstitial after a fixed real-time wait, takes the cover down and brings the banners
// back as its screen wants them.

#include "platform/core/Sequence.h"

namespace ms {

class GameplayControl;

class MissionAdBreaks {
 public:
  explicit MissionAdBreaks(GameplayControl& control) : c_(control) {}

  Sequence ShowLoadingAd_LevelClear();
  Sequence ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose();
  Sequence ShowLoadingAd_Pause();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Home();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Restart();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Next();

 private:
  void CoverForAd();

  GameplayControl& c_;
};

}  // namespace ms
