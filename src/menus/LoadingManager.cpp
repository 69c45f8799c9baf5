#include "menus/LoadingManager.h"

#include "ads/AdCalls.h"
#include "foundation/AnalyticsReport.h"
#include "foundation/SceneIndices.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
constexpr double kCoverSeconds = 3.5;     // real seconds the cover stands before the interstitial
constexpr double kAfterAdSeconds = 0.5;   // real seconds between the interstitial and the banners
}  // namespace

void LoadingManager::Start() {
  engine().time().SetTimeScale(1);
  StartSequence(ShowLoadingAd_Admob_With_Large_Banner_OpenLevel());
}

Sequence LoadingManager::ShowLoadingAd_Admob_With_Large_Banner_OpenLevel() {
  AdCalls::HideSmallBanner();
  AdCalls::HideLargeAdmobBanner();
  LoadingAd_PanelText->text = "Loading Ad";
  LoadingAd_Panel->SetActive(true);
  co_await WaitForRealSeconds(kCoverSeconds);

  AdCalls::ShowAdmobInterstitial();
  co_await WaitForRealSeconds(kAfterAdSeconds);

  LoadingAd_Panel->SetActive(false);
  AdCalls::ShowLargeAdmobBanner();
  AdCalls::ShowSmallAdmobBanner();
  co_await WaitForGameSeconds(waitTime);

  engine().LoadScene(scenes::kGameplay);
  // The hand-over is reported on both channels but, unlike other reports, writes no echo line.
  const std::string name = AnalyticsReport::EventName(engine(), "GameLevelLoadingV");
  AnalyticsReport::ToEngine(engine(), name, {});
  AnalyticsReport::ToSdk(engine(), name);
}

const HandlerTable& LoadingManager::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(LoadingManager, ShowLoadingAd_Admob_With_Large_Banner_OpenLevel),
  };
  return table;
}

const FieldTable& LoadingManager::fields() const {
  static const FieldTable table = {
      MS_FIELD(LoadingManager, waitTime),
  };
  return table;
}

}  // namespace ms
