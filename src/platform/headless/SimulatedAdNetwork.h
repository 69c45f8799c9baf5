#pragma once
// The headless host's ad network. A load succeeds after a latency in real seconds while the
// network is reachable and the fill allows, and fails after the same latency otherwise; a shown
// full-screen ad stays up for a while and then closes; a rewarded ad earns its reward or is closed
// early, as the host says, and the player may close any full-screen ad before its end. Everything is recorded, so tests and scenarios can count what was shown.
//
// Settings come from ads.json in the assets ("network" section) on first use, unless the host sets
// them; any operation can be made to throw, to test how the game copes with a failing SDK.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdSdk.h"

namespace ms {

class Engine;

// The settings file is missing, is not JSON, or lacks a key or has one of the wrong kind.
struct AdSettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An operation that a test set to throw.
struct SimulatedAdFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class RewardOutcome { Finish, Close };

struct SimulatedAdSettings {
  double latencySeconds = 1;  // from a load request to its loaded or failed notification
  double showSeconds = 5;     // how long a full-screen ad stays up
  bool fill = true;           // whether reachable loads succeed
  RewardOutcome reward = RewardOutcome::Finish;
  Reward payout{1, "Reward"};
};

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
enum class AdActivity { LoadRequested, Loaded, LoadFailed, Shown, ShowRefused, Hidden, Moved, Destroyed, RewardEarned, Closed };

struct AdRecord {
  AdFormat format;
  AdActivity activity;
  std::string unit;
  double realTime;
  std::string detail;  // a failure's reason, a banner's size or new position, an app-open ad's orientation
};

// Every operation of the SDK that can be made to throw.
enum class AdOperation {
  Initialize,
  SubscribeAppState,
  CreateBannerView,
  LoadBanner,
  ShowBanner,
  HideBanner,
  DestroyBanner,
  MoveBanner,
  CreateInterstitial,
  LoadInterstitial,
  InterstitialIsLoaded,
  ShowInterstitial,
  CreateRewardedAd,
  LoadRewardedAd,
  RewardedIsLoaded,
  ShowRewardedAd,
  LoadAppOpenAd,
  ShowAppOpenAd,
};

std::string_view AdOperationName(AdOperation operation);

// A banner view as the network sees it.
struct BannerState {
  std::string unit;
  AdSize size;
  AdPosition position;
  bool loaded = false;
  bool visible = false;
  bool destroyed = false;
};

class SimulatedAdNetwork final : public AdSdk {
 public:
  SimulatedAdNetwork();
  ~SimulatedAdNetwork() override;

  void Attach(Engine& engine) override { engine_ = &engine; }

  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     AppOpenLoaded onLoaded) override;
  void SubscribeAppState(std::function<void(AppState)> handler) override;
  void OnFrameStart() override;
  void OnAppFocusChanged(bool hasFocus) override;
  bool fullScreenAdShowing() const override { return fullScreenShowing_ > 0; }

  // --- Settings -----------------------------------------------------------------------------
  // The settings in force, read from the assets' ads.json the first time; throws AdSettingsError
  // naming the file and the key when that file is missing or wrong.
  SimulatedAdSettings& settings();
  // How long a full-screen ad stays up, as the settings in force say (read once an ad shows).
  double showSeconds() const { return settings_ ? settings_->showSeconds : SimulatedAdSettings{}.showSeconds; }
  void SetSettings(const SimulatedAdSettings& settings) { settings_ = settings; }
  // Reads the "network" section of an ads.json text; `fileName` names the file in errors.
  static SimulatedAdSettings ParseSettings(std::string_view text, const std::string& fileName);

  // --- The player -------------------------------------------------------------------------
  // The player closes the full-screen ad on screen (the latest shown) before its end: it is
  // closed at the next frame start, and a rewarded ad closed so pays nothing. False when no
  // full-screen ad is up.
  bool CloseShowingAd();

  // --- Faults -------------------------------------------------------------------------------
  void InjectFault(AdOperation operation) { faults_.insert(operation); }
  void ClearFaults() { faults_.clear(); }

  // --- What happened ------------------------------------------------------------------------
  const std::vector<AdRecord>& records() const { return records_; }
  int Count(AdFormat format, AdActivity activity) const;
  int ShownCount(AdFormat format) const { return Count(format, AdActivity::Shown); }
  int initializations() const { return initializations_; }
  // Every banner view created, in creation order, destroyed ones included.
  std::vector<BannerState> banners() const;

 private:
  class Handle;
  template <class Interface, class Self, AdFormat kFormat, AdOperation kLoad, AdOperation kIsLoaded>
  class FullScreen;
  class Banner;
  class Interstitial;
  class Rewarded;
  class AppOpen;
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> fire;
  };
  // How a shown full-screen ad ends: `watchedToEnd` is false when the player closed it early.
  using AdEnd = std::function<void(SimulatedAdNetwork& network, bool watchedToEnd)>;
  struct ShowingAd {
    std::uint64_t id;
    AdEnd end;
  };

  // Throws when a test made `operation` fail.
  void Use(AdOperation operation) const;
  void Record(AdFormat format, AdActivity activity, const std::string& unit, std::string detail = {});
  // Records the show and keeps the ad up for the show time, unless the player closes it first;
  // `end` then runs at a frame start, once.
  void ShowFullScreen(AdFormat format, const std::string& unit, AdEnd end);
  // Runs `fire` at the first frame start at least `delay` real seconds from now.
  void Schedule(double delay, std::function<void()> fire);
  // Why a load made now fails, or nullopt when it will succeed.
  std::optional<std::string> LoadFailure(const std::string& unit);
  double now() const;
  Engine& engine() const;

  Engine* engine_ = nullptr;  // the engine that attached the network: its clock, log, assets and host
  std::shared_ptr<SimulatedAdNetwork*> anchor_;  // ads reach the network through it while it lives
  std::optional<SimulatedAdSettings> settings_;
  std::set<AdOperation> faults_;
  std::vector<AdRecord> records_;
  std::vector<Pending> pending_;
  std::vector<ShowingAd> showing_;  // full-screen ads up and not yet ended, oldest first
  std::uint64_t nextShowing_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<std::function<void(AppState)>> appStateHandlers_;
  std::vector<std::shared_ptr<BannerState>> bannerStates_;
  int initializations_ = 0;
  int fullScreenShowing_ = 0;  // full-screen ads shown and not yet closed
};

}  // namespace ms
