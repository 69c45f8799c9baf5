/*
 * Keeps one small banner, one large banner and one interstitial requested from the ad SDK, and
 * shows or hides them on demand. Start launches a sequence that initialises once the frame has
 * ended; InitializeAds then issues the requests, and load results come back through the Handle
 * methods. The show operations first pass ReadyToShow, which may start initialisation itself and
 * refuse the show. Interstital_IDCounter links failures to requests: a failed load moves it on, a
 * show resets it. The banner backings live on separate canvases and are switched here together
 * with the views.
 */
#include "ads/QuilloryAd.h"

#include "ads/AppOpenAds.h"
#include "ads/BindAdHandler.h"
#include "ads/CatchAdErrors.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/OrvexInterstitialAds.h"
#include "ads/SmallBannerCanvas.h"
#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<QuilloryAd>> QuilloryAd::Instance;

namespace {
// The last of the three interstitial units that a failed load falls back on.
constexpr int kLastInterstitialUnit = 2;
}  // namespace

// --- Lifecycle ------------------------------------------------------------------------------------

void QuilloryAd::Awake() {
  // A duplicate still runs the test block below, but that writes only its own fields, not those of
  // the manager in charge.
  if (Instance) {
    // The first manager stays in charge; a copy in a later scene removes itself.
    engine().Destroy(&gameObject());
  } else {
    Instance = this;
    engine().DontDestroyOnLoad(&gameObject());
  }
  // Must come before the first request, since the requests read these fields at the moment they
  // run; within this class the earliest one comes from the sequence that Start launches.
  if (isTestAds) {
    admob_AppID = testAppID;
    admob_BannerID = testBannerID;
    admob_LargeBannerID = testBannerID;
    admob_Inter = testInter;
  }
}

void QuilloryAd::Start() {
  StartSequence(StartUp());
  // Called straight from Start, so the app-open ad waits neither for the end of the frame nor for
  // the connection check in StartUp.
  AppOpenAds::Instance(engine()).LoadAd_Show();
  CatchAdErrors(engine(), "QuilloryAd.Start",
                [&] { engine().ads().SubscribeAppState(BindAdHandler(this, &QuilloryAd::OnAppStateChanged)); });
}

// Starting offline is not final: the flag stays false, and a later show that finds a connection
// initialises through ReadyToShow.
Sequence QuilloryAd::StartUp() {
  co_await EndOfFrame{};
  if (IsInternetConnection()) InitializeAds();
  else isAdsInitialized = false;
}

// --- Initialisation and checks --------------------------------------------------------------------

void QuilloryAd::InitializeAds() {
  CatchAdErrors(engine(), "QuilloryAd.InitializeAds", [&] {
    engine().ads().Initialize([] {});
    RequestingBanner();
    RequestingMediumBanner();
    RequestInterstitial();
    // Set once the requests have been issued; the SDK's completion callback is empty and nobody
    // waits for it. True therefore means "requested", not "loaded", and it is also set when
    // unlocked ads made the requests return early.
    isAdsInitialized = true;
  });
}

bool QuilloryAd::IsInternetConnection() {
  isInternetAvailable = engine().services().internetReachability() != NetworkReachability::NotReachable;
  return isInternetAvailable;
}

// Returns false even when the initialisation it has just run went through; only a following call
// reports true. Unlike ReadyToShow, it looks at neither the connection nor the unlock switch.
bool QuilloryAd::CheckInitialization() {
  if (isAdsInitialized) return true;
  InitializeAds();
  return false;
}

bool QuilloryAd::AdsUnlocked() const { return engine().prefs().GetInt(prefkeys::AdsUnlock, 0) == 1; }

// A check with side effects: it refreshes isInternetAvailable, except with ads unlocked, where it
// returns before asking. On a first show while online but uninitialised it initialises and answers
// false; the next show gets true.
bool QuilloryAd::ReadyToShow() {
  if (AdsUnlocked() || !IsInternetConnection()) return false;
  if (!isAdsInitialized) {
    // The show asked for is dropped, not queued.
    InitializeAds();
    return false;
  }
  return true;
}

// --- Banners --------------------------------------------------------------------------------------

void QuilloryAd::RequestBanner(std::shared_ptr<BannerView>& view, const std::string& unit, AdSize size,
                               AdPosition position, void (QuilloryAd::*onLoaded)()) {
  // With ads unlocked this returns before touching the view, so a banner that already exists is
  // neither replaced nor destroyed.
  if (AdsUnlocked()) return;
  // A new request replaces the view of that size: never two banners of one size on screen, and
  // the stored view is always the live one.
  if (view) {
    view->Destroy();
    view.reset();
  }
  view = engine().ads().CreateBannerView(unit, size, position);
  // Subscribed before LoadAd, so that a load which reports at once still finds its handler.
  view->OnAdLoaded.Subscribe(BindAdHandler(this, onLoaded));
  view->LoadAd(AdRequest{});
}

void QuilloryAd::RequestingBanner() {
  CatchAdErrors(engine(), "QuilloryAd.RequestingBanner", [&] {
    RequestBanner(smallBannerView, admob_BannerID, AdSize::Banner, AdPosition::TopRight,
                  &QuilloryAd::HandleSmallBannerAdLoaded);
  });
}

void QuilloryAd::RequestingMediumBanner() {
  CatchAdErrors(engine(), "QuilloryAd.RequestingMediumBanner", [&] {
    RequestBanner(largeBannerView, admob_LargeBannerID, AdSize::MediumRectangle, AdPosition::BottomRight,
                  &QuilloryAd::HandleLargeBannerAdLoaded);
  });
}

void QuilloryAd::HandleSmallBannerAdLoaded() {
  CatchAdErrors(engine(), "QuilloryAd.HandleSmallBannerAdLoaded", [&] {
    if (smallBannerView) smallBannerView->Show();
    SetSmallBannerBackground(true);
    if (SmallBannerCanvas::instance) RevealBackground(SmallBannerCanvas::instance->SmallBannerBG);
  });
}

void QuilloryAd::HandleLargeBannerAdLoaded() {
  CatchAdErrors(engine(), "QuilloryAd.HandleLargeBannerAdLoaded", [&] {
    // Unlike the small banner, which appears as soon as it loads, the large one is kept hidden
    // until ShowLargeAdmobBanner asks for it.
    if (largeBannerView) largeBannerView->Hide();
    SetLargeBannerBackground(false);
    // Enables only the image; the object was switched off one line above, so the backing appears
    // when SetLargeBannerBackground(true) runs.
    if (LargeBannerCanvas::instance) RevealBackground(LargeBannerCanvas::instance->LargeBannerBG);
  });
}

void QuilloryAd::ShowSmallAdmobBanner() {
  CatchAdErrors(engine(), "QuilloryAd.ShowSmallAdmobBanner", [&] {
    // Before the ready check, so the large banner goes away even offline or with ads unlocked.
    if (OneBannerAtA_Time) HideLargeAdmobBanner();
    // With OneBannerAtA_Time set, the hide above may already have initialised an uninitialised
    // manager; this check then passes when online, and the show goes ahead on the view just
    // requested.
    if (!ReadyToShow() || !smallBannerView) return;
    smallBannerView->Show();
    SetSmallBannerBackground(true);
  });
}

void QuilloryAd::ShowLargeAdmobBanner() {
  CatchAdErrors(engine(), "QuilloryAd.ShowLargeAdmobBanner", [&] {
    // Checked before the small banner is hidden, so a refused show leaves the small banner where
    // it was.
    if (!ReadyToShow()) return;
    if (OneBannerAtA_Time) HideSmallBanner();
    if (!largeBannerView) return;
    largeBannerView->Show();
    SetLargeBannerBackground(true);
  });
}

void QuilloryAd::HideSmallBanner() {
  CatchAdErrors(engine(), "QuilloryAd.HideSmallBanner", [&] {
    if (smallBannerView) smallBannerView->Hide();
    if (!AdsUnlocked()) {
      // Hiding also starts a pending initialisation, without the connection check that ReadyToShow
      // makes.
      if (!isAdsInitialized) InitializeAds();
      else if (smallBannerView) smallBannerView->Hide();
    }
    SetSmallBannerBackground(false);
  });
}

void QuilloryAd::HideLargeAdmobBanner() {
  CatchAdErrors(engine(), "QuilloryAd.HideLargeAdmobBanner", [&] {
    SetLargeBannerBackground(false);
    if (AdsUnlocked()) return;
    if (!isAdsInitialized) InitializeAds();
    else if (largeBannerView) largeBannerView->Hide();
  });
}

void QuilloryAd::ChangeBannerPosition(int index) {
  CatchAdErrors(engine(), "QuilloryAd.ChangeBannerPosition", [&] {
    // The position belongs to the current view. A later RequestingBanner creates its view at the
    // top right again.
    if (!smallBannerView) return;
    if (index == 1) smallBannerView->SetPosition(AdPosition::Top);
    else if (index == 2) smallBannerView->SetPosition(AdPosition::Bottom);
  });
}

void QuilloryAd::SetSmallBannerBackground(bool shown) {
  if (SmallBannerCanvas::instance && SmallBannerCanvas::instance->SmallBannerBG)
    SmallBannerCanvas::instance->SmallBannerBG->SetActive(shown);
}

void QuilloryAd::SetLargeBannerBackground(bool shown) {
  if (LargeBannerCanvas::instance && LargeBannerCanvas::instance->LargeBannerBG)
    LargeBannerCanvas::instance->LargeBannerBG->SetActive(shown);
}

// Two switches must both be on for a backing to be drawn: the object's active state, which follows
// show and hide, and its Image, which is enabled here and not disabled again in this class.
void QuilloryAd::RevealBackground(const Ref<GameObject>& background) {
  if (GameObject* object = background.get())
    if (Image* image = object->GetComponent<Image>()) image->SetEnabled(true);
}

// --- Interstitials --------------------------------------------------------------------------------

void QuilloryAd::RequestInterstitial() {
  CatchAdErrors(engine(), "QuilloryAd.RequestInterstitial", [&] {
    if (AdsUnlocked()) return;
    // The lookup is range-checked: after the third unit has failed the counter is 3, and a request
    // then throws here, before the interstitial in hand is replaced.
    const std::string& unit = admob_Inter.at(static_cast<std::size_t>(Interstital_IDCounter));
    interstitial = engine().ads().CreateInterstitial(unit);
    interstitial->OnAdLoaded.Subscribe(BindAdHandler(this, &QuilloryAd::HandleAdLoadedInterSuccess));
    // Only the interstitial in hand may fall back; a dropped one that still reports is ignored.
    interstitial->OnAdFailedToLoad.Subscribe(
        [self = Ref<QuilloryAd>(this), sender = interstitial.get()](const AdError& error) {
          if (self && self->interstitial.get() == sender) self->HandleAdLoadedInterFailed(error);
        });
    interstitial->LoadAd(AdRequest{});
  });
}

void QuilloryAd::HandleAdLoadedInterSuccess() { engine().log().Info("Interstitial ad loaded"); }

// Walks through the units: a failure of unit 0 requests unit 1, then unit 2; a failure of unit 2
// leaves the counter at 3 and requests nothing. The size check keeps the log line valid for a
// counter outside the array, which is possible because the field is public.
void QuilloryAd::HandleAdLoadedInterFailed(const AdError& error) {
  const std::size_t unit = static_cast<std::size_t>(Interstital_IDCounter);
  engine().log().Info("Interstitial ad failed to load for unit " + (unit < admob_Inter.size() ? admob_Inter[unit] : "?") +
                      ": " + error.message);
  ++Interstital_IDCounter;
  if (Interstital_IDCounter <= kLastInterstitialUnit) waitInterDelay();
}

// Requests at once, without any delay. The counter's limit in the caller ends the chain.
void QuilloryAd::waitInterDelay() {
  engine().log().Info("Requesting interstitial unit " + std::to_string(Interstital_IDCounter));
  RequestInterstitial();
}

void QuilloryAd::ShowAdmobInterstitial() {
  CatchAdErrors(engine(), "QuilloryAd.ShowAdmobInterstitial", [&] {
    if (!ReadyToShow()) return;
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    // Starts again from the first unit, even if nothing was loaded to show. This also brings a
    // counter that had run past the last unit back into range.
    Interstital_IDCounter = 0;
    RequestInterstitial();
  });
}

void QuilloryAd::Admob_Orvex() {
  CatchAdErrors(engine(), "QuilloryAd.Admob_Orvex", [&] {
    // Holds back the secondary network as well: offline or with ads unlocked, neither interstitial
    // is shown.
    if (!ReadyToShow()) return;
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    else if (OrvexInterstitialAds::instance) OrvexInterstitialAds::instance->ShowOrvexInterstitialAd();
  });
}

void QuilloryAd::Orvex_Admob() {
  CatchAdErrors(engine(), "QuilloryAd.Orvex_Admob", [&] {
    if (!ReadyToShow()) return;
    // The secondary network's loaded flag decides here, because it has first choice; in
    // Admob_Orvex it is the last resort and is called without reading the flag.
    if (OrvexInterstitialAds::instance && OrvexInterstitialAds::instance->isOrvexInterstitialLoaded)
      OrvexInterstitialAds::instance->ShowOrvexInterstitialAd();
    else if (interstitial && interstitial->IsLoaded()) interstitial->Show();
  });
}

// --- App state ------------------------------------------------------------------------------------

void QuilloryAd::OnAppStateChanged(AppState state) {
  engine().log().Info("App State is " + std::string(AppStateName(state)));
  // Neither "ADSUNLOCK", the connection nor initialisation hold the app-open ad back.
  if (state == AppState::Foreground) AppOpenAds::Instance(engine()).LoadAd_Show();
}

const HandlerTable& QuilloryAd::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(QuilloryAd, InitializeAds),
      MS_HANDLER(QuilloryAd, IsInternetConnection),
      MS_HANDLER(QuilloryAd, CheckInitialization),
      MS_HANDLER(QuilloryAd, RequestingBanner),
      MS_HANDLER(QuilloryAd, RequestingMediumBanner),
      MS_HANDLER(QuilloryAd, ShowSmallAdmobBanner),
      MS_HANDLER(QuilloryAd, ShowLargeAdmobBanner),
      MS_HANDLER(QuilloryAd, HideSmallBanner),
      MS_HANDLER(QuilloryAd, HideLargeAdmobBanner),
      MS_HANDLER(QuilloryAd, ChangeBannerPosition),
      MS_HANDLER(QuilloryAd, RequestInterstitial),
      MS_HANDLER(QuilloryAd, ShowAdmobInterstitial),
      MS_HANDLER(QuilloryAd, Admob_Orvex),
      MS_HANDLER(QuilloryAd, Orvex_Admob),
  };
  return table;
}

const FieldTable& QuilloryAd::fields() const {
  static const FieldTable table = {
      MS_FIELD(QuilloryAd, isTestAds),
      MS_FIELD(QuilloryAd, OneBannerAtA_Time),
      MS_FIELD(QuilloryAd, isInternetAvailable),
      MS_FIELD(QuilloryAd, isAdsInitialized),
      MS_FIELD(QuilloryAd, Interstital_IDCounter),
  };
  return table;
}

}  // namespace ms
