#pragma once
// The primary ad network's SDK as the game uses it: initialisation, banners, interstitials,
// rewarded ads, app-open ads and the app-state notifier. Every notification and completion
// callback reaches the game on the main thread at one point of the frame: the engine's
// frame-start hooks (after a pending scene load, before the fixed steps). Any operation may throw;
// the game's ad code catches what it throws.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Engine;

// An ad request: built afresh for every load; the game sends no keywords, targeting or extras.
struct AdRequest {};

struct AdError {
  std::string message;
};

// What a watched rewarded ad pays out, as the network reports it.
struct Reward {
  double amount = 0;
  std::string type;
};

// Standard banner 320x50 and medium rectangle 300x250, in density-independent pixels.
enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopRight, BottomRight };
enum class ScreenOrientation { Portrait, Landscape };
enum class AppState { Background, Foreground };

std::string_view AdSizeName(AdSize size);
std::string_view AdPositionName(AdPosition position);
std::string_view ScreenOrientationName(ScreenOrientation orientation);
// "Background" or "Foreground".
std::string_view AppStateName(AppState state);

// A notification the game subscribes to; the SDK raises it on the main thread.
template <class... Args>
class AdEvent {
 public:
  void Subscribe(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
  void Raise(Args... args) const {
    const auto copy = handlers_;  // a handler may subscribe more
    for (const auto& handler : copy) handler(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> handlers_;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvent<> OnAdLoaded;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  // Moves the banner to the top or the bottom edge of the screen.
  virtual void SetPosition(AdPosition position) = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  virtual void LoadAd(const AdRequest& request) = 0;
  // True once an ad has loaded; showing it clears the flag.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdError&> OnAdFailedToShow;
  AdEvent<const Reward&> OnUserEarnedReward;
  AdEvent<> OnAdClosed;
  virtual void LoadAd(const AdRequest& request) = 0;
  // True once an ad has loaded; showing it clears the flag.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// A loaded app-open ad.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void Show() = 0;
};

class AdSdk {
 public:
  // Receives either the loaded ad or an error (the ad is null then).
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, const AdError* error)>;

  virtual ~AdSdk() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  // The SDK stops notifying about an ad once the game lets go of its handle.
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                             AppOpenLoaded onLoaded) = 0;
  // The app-state notifier: the app moved to the background or to the foreground.
  virtual void SubscribeAppState(std::function<void(AppState)> handler) = 0;
  // An interstitial, rewarded or app-open ad covers the whole screen now: no tap reaches the game.
  virtual bool fullScreenAdShowing() const = 0;

  // --- Host side: the engine drives these ---------------------------------------------------
  // The engine that owns the SDK hands itself over once, before any other call: the SDK reaches
  // the engine's clock, log, assets and host services through it.
  virtual void Attach(Engine& engine) = 0;
  // Delivers the notifications that are due; the engine calls it at every frame start.
  virtual void OnFrameStart() = 0;
  // The app lost or regained focus; the SDK turns this into its app-state notification.
  virtual void OnAppFocusChanged(bool hasFocus) = 0;
};

}  // namespace ms
