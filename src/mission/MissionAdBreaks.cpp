#include "mission/MissionAdBreaks.h"

#include "ads/AdCalls.h"
#include "foundation/SceneRefs.h"
#include "mission/GameplayControl.h"

namespace ms {

namespace {
using scene_refs::SetText;
using scene_refs::Show;
}  // namespace

Sequence MissionAdBreaks::ShowLoadingAd_LevelClear() {
  CoverForAd();
  co_await WaitForRealSeconds(1.5);
  AdCalls::Admob_Orvex();
  co_await WaitForRealSeconds(0.125);
  Show(c_.LoadingAd_Panel, false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::HideSmallBanner();
}

Sequence MissionAdBreaks::ShowLoadingAd_Admob_Orvex_With_Large_Banner_Lose() {
  CoverForAd();
  co_await WaitForRealSeconds(1.5);
  AdCalls::Orvex_Admob();
  co_await WaitForRealSeconds(0.125);
  Show(c_.LoadingAd_Panel, false);
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::ShowLargeAdmobBanner();
}

Sequence MissionAdBreaks::ShowLoadingAd_Pause() {
  CoverForAd();
  co_await WaitForRealSeconds(3);
  AdCalls::Orvex_Admob();
  co_await WaitForRealSeconds(0.5);
  Show(c_.LoadingAd_Panel, false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MissionAdBreaks::ShowLoadingAd_Admob_With_Large_Banner_Home() {
  CoverForAd();
  co_await WaitForRealSeconds(2);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.25);
  Show(c_.LoadingAd_Panel, false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MissionAdBreaks::ShowLoadingAd_Admob_With_Large_Banner_Restart() {
  CoverForAd();
  co_await WaitForRealSeconds(2);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.25);
  Show(c_.LoadingAd_Panel, false);
  AdCalls::ShowSmallAdmobBanner();
  AdCalls::ShowLargeAdmobBanner();
}

Sequence MissionAdBreaks::ShowLoadingAd_Admob_With_Large_Banner_Next() {
  Show(c_.loadingPanel, true);
  co_await WaitForRealSeconds(4);
  CoverForAd();
  co_await WaitForRealSeconds(1);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.25);
  Show(c_.LoadingAd_Panel, false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
  Show(c_.minimap, false);
}

void MissionAdBreaks::CoverForAd() {
  SetText(c_.LoadingAd_PanelText, "Loading Ad");
  AdCalls::HideSmallBanner();
  AdCalls::HideLargeAdmobBanner();
  Show(c_.LoadingAd_Panel, true);
}

}  // namespace ms
