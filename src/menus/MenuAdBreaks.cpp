/*
 * Runs timed sequences that cover the menu, wait in real time, ask for an ad and then uncover the
 * menu. Each sequence reaches the menu's objects through the shared reference c_, so the menu must
 * outlive a running sequence. Which banners are hidden before the wait and shown after it differs
 * from sequence to sequence.
 */
#include "menus/MenuAdBreaks.h"

#include "ads/AdCalls.h"
#include "foundation/SceneRefs.h"
#include "menus/MainMenuUI.h"

namespace ms {

namespace {
using scene_refs::Show;

constexpr const char* kLoadingAdText = "Loading Ad";
}  // namespace

Sequence MenuAdBreaks::ShowLoadingAd_Admob_Without_Large_Banner_Play() {
  // The flag is read when the sequence runs. When it is off, the break ends before the banner or
  // the cover is touched.
  if (!c_.ShowPlayAdInterstital) co_return;
  AdCalls::HideSmallBanner();
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(3);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.5);
  ShowLoadingCover(false);
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MenuAdBreaks::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_Back() {
  // No banner call is made here, so banners stay as they were through the 1.625 seconds of
  // waiting.
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(1.5);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.125);
  ShowLoadingCover(false);
}

Sequence MenuAdBreaks::ShowLoadingAd_Admob_With_Large_Banner_Exit() {
  AdCalls::HideLargeAdmobBanner();
  AdCalls::HideSmallBanner();
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(3);
  AdCalls::Orvex_Admob();
  co_await WaitForRealSeconds(0.5);
  ShowLoadingCover(false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MenuAdBreaks::ShowLoadingAd_Admob_Setting_Close() {
  ShowLoadingCover(true);
  AdCalls::HideSmallBanner();
  AdCalls::HideLargeAdmobBanner();
  co_await WaitForRealSeconds(3);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.125);
  ShowLoadingCover(false);
  // Only the small banner comes back; the large one belonged to the settings panel and stays
  // hidden.
  AdCalls::ShowSmallAdmobBanner();
}

Sequence MenuAdBreaks::ShowLoadingAd_Admob_Shop_Back() {
  AdCalls::HideSmallBanner();
  ShowLoadingCover(true);
  co_await WaitForRealSeconds(3);
  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(0.125);
  ShowLoadingCover(false);
  AdCalls::ShowSmallAdmobBanner();
}

void MenuAdBreaks::ShowLoadingCover(bool shown) {
  // The text is written before the panel is shown; without a label the cover still works.
  if (shown)
    if (Text* text = c_.LoadingAd_PanelText.get()) text->text = kLoadingAdText;
  Show(c_.LoadingAd_Panel, shown);
}

}  // namespace ms
