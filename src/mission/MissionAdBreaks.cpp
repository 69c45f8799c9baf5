/*
 * Plays the timed ad breaks of the mission. Each constant is one row of waits, ad call and banner
 * calls, and Play walks a row from start to end: an optional loading panel, the cover, the ad,
 * then the banners. All waits are in real seconds, so a break also runs while game time is
 * stopped.
 */
#include "mission/MissionAdBreaks.h"

#include "ads/AdCalls.h"
#include "foundation/SceneRefs.h"
#include "mission/GameplayControl.h"

namespace ms {

namespace {
using scene_refs::SetText;
using scene_refs::Show;
}  // namespace

// loading, cover, ad, after, banners, minimap
const AdBreak MissionAdBreaks::kLevelClear{0, 1.5f, AdCalls::Admob_Orvex, 0.125f, AdCalls::ShowLargeAdmobBanner,
                                           AdCalls::HideSmallBanner, false};
const AdBreak MissionAdBreaks::kLose{0, 1.5f, AdCalls::Orvex_Admob, 0.125f, AdCalls::ShowSmallAdmobBanner,
                                     AdCalls::ShowLargeAdmobBanner, false};
// The ad is asked for at 3 s and the cover drops at 3.5 s.
const AdBreak MissionAdBreaks::kPause{0, 3, AdCalls::Orvex_Admob, 0.5f, AdCalls::ShowLargeAdmobBanner,
                                      AdCalls::ShowSmallAdmobBanner, false};
const AdBreak MissionAdBreaks::kHome{0, 2, AdCalls::ShowAdmobInterstitial, 0.25f, AdCalls::ShowLargeAdmobBanner,
                                     AdCalls::ShowSmallAdmobBanner, false};
const AdBreak MissionAdBreaks::kRestart{0, 2, AdCalls::ShowAdmobInterstitial, 0.25f, AdCalls::ShowSmallAdmobBanner,
                                        AdCalls::ShowLargeAdmobBanner, false};
const AdBreak MissionAdBreaks::kNext{4, 1, AdCalls::ShowAdmobInterstitial, 0.25f, AdCalls::ShowLargeAdmobBanner,
                                     AdCalls::ShowSmallAdmobBanner, true};

// The row is taken by value, so the coroutine keeps its own copy across the waits.
Sequence MissionAdBreaks::Play(AdBreak steps) {
  if (steps.loadingSeconds > 0) {
    Show(c_.loadingPanel, true);
    co_await WaitForRealSeconds(steps.loadingSeconds);
  }
  CoverForAd();
  co_await WaitForRealSeconds(steps.coverSeconds);
  steps.showAd();
  co_await WaitForRealSeconds(steps.afterSeconds);
  Show(c_.LoadingAd_Panel, false);
  // Called after the cover is gone, in row order; CoverForAd hid both banners, so these two calls
  // decide which ones show afterwards.
  steps.firstBanner();
  steps.secondBanner();
  if (steps.hideMinimap) Show(c_.minimap, false);
}

void MissionAdBreaks::CoverForAd() {
  SetText(c_.LoadingAd_PanelText, "Loading Ad");
  AdCalls::HideSmallBanner();
  AdCalls::HideLargeAdmobBanner();
  Show(c_.LoadingAd_Panel, true);
}

}  // namespace ms
