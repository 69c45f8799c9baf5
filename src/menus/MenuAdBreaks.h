#pragma once
// MainMenuUI's ad breaks between screens: each puts up the "Loading Ad" cover, shows an
// interstitial after a fixed real-time wait, then takes the cover down and sets the banners.

#include "platform/core/Sequence.h"

namespace ms {

class MainMenuUI;

class MenuAdBreaks {
 public:
  explicit MenuAdBreaks(MainMenuUI& menu) : c_(menu) {}

  Sequence ShowLoadingAd_Admob_Without_Large_Banner_Play();
  Sequence ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back();
  Sequence ShowLoadingAd_Admob_With_Large_Banner_Exit();
  Sequence ShowLoadingAd_Admob_Setting_Close();
  Sequence ShowLoadingAd_Admob_Shop_Back();

 private:
  // The "Loading Ad" cover of the ad breaks.
  void ShowLoadingCover(bool shown);

  MainMenuUI& c_;
};

}  // namespace ms
