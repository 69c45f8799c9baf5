/*
 * Requests app-open ads from the engine's ad service and holds the latest arrival in `ad`.
 * LoadAd_Show continues from its load callback into ShowAdIfAvailable, which shows the held ad or
 * falls back to LoadAd, whose callback stores the result without showing it. Both callbacks
 * capture a weak reference, so a late answer is dropped once the object is gone.
 */
#include "ads/AppOpenAds.h"

#include "ads/CatchAdErrors.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<std::string> AppOpenAds::productionUnitId;

namespace {
// The engine's one app-open ad, made on first use.
struct TheInstance {
  std::unique_ptr<AppOpenAds> ads;
};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// The unit is copied here, so `productionUnitId` must be set before the first Instance call; a
// later change does not reach the existing object.
AppOpenAds::AppOpenAds(Engine& engine) : AD_UNIT_ID(productionUnitId), engine_(engine) {}

AppOpenAds& AppOpenAds::Instance(Engine& engine) {
  std::unique_ptr<AppOpenAds>& ads = engine.slots().Get<TheInstance>().ads;
  // Plain `new`, because std::make_unique cannot reach the private constructor.
  if (!ads) ads.reset(new AppOpenAds(engine));
  return *ads;
}

void AppOpenAds::LoadAd_Show() {
  CatchAdErrors(engine_, "AppOpenAds.LoadAd_Show", [&] {
    engine_.ads().LoadAppOpenAd(
        AD_UNIT_ID, ScreenOrientation::Landscape, AdRequest{},
        [self = Ref<AppOpenAds>(this)](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
          // A failed request is dropped; the next return to the foreground asks again.
          if (!self || error) return;
          // Stored first, since ShowAdIfAvailable tests `ad` and would request another one if it
          // were still null.
          self->ad = std::move(loaded);
          self->ShowAdIfAvailable();
          self->engine_.log().Info("App open ad loaded and shown");
        });
  });
}

void AppOpenAds::LoadAd() {
  CatchAdErrors(engine_, "AppOpenAds.LoadAd", [&] {
    engine_.ads().LoadAppOpenAd(
        AD_UNIT_ID, ScreenOrientation::Portrait, AdRequest{},
        [self = Ref<AppOpenAds>(this)](std::shared_ptr<AppOpenAd> loaded, const AdError* error) {
          if (!self) return;
          if (error) {
            self->engine_.log().Info("Failed to load the ad. (reason: " + error->message + ")");
            return;
          }
          self->ad = std::move(loaded);
        });
  });
}

void AppOpenAds::ShowAdIfAvailable() {
  // The first value is negated: with nothing held and nothing showing, the line reads "True -
  // False".
  engine_.log().Info(std::string("ShowAdIfAvailable: ") + TrueFalse(!IsAdAvailable()) + " - " +
                     TrueFalse(isShowingAd));
  if (!IsAdAvailable() || isShowingAd) {
    LoadAd();
    return;
  }
  _ShowAppOpenAd();
}

void AppOpenAds::_ShowAppOpenAd() {
  CatchAdErrors(engine_, "AppOpenAds._ShowAppOpenAd", [&] {
    if (ad) ad->Show();
  });
}

}  // namespace ms
