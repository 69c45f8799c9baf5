/*
 * Plays an ad network on the engine's real time. The SDK calls pass the fault check in Use first;
 * their outcomes are queued by Schedule and delivered by OnFrameStart once due, so game handlers
 * run at a frame's start and not inside the call that caused them. Ads point weakly to the network
 * and queued loads point weakly to the ads, while an ad on screen is kept alive by its own end
 * callback. Settings come from the assets on first use, so an engine must be attached by then.
 */
#include "platform/headless/SimulatedAdNetwork.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace ms {

namespace {
// Frames add up their real deltas; a due time reached up to rounding counts as reached.
constexpr double kDueSlack = 1e-9;
}  // namespace

std::string_view AdOperationName(AdOperation operation) {
  switch (operation) {
    case AdOperation::Initialize: return "Initialize";
    case AdOperation::SubscribeAppState: return "SubscribeAppState";
    case AdOperation::CreateBannerView: return "CreateBannerView";
    case AdOperation::LoadBanner: return "BannerView.LoadAd";
    case AdOperation::ShowBanner: return "BannerView.Show";
    case AdOperation::HideBanner: return "BannerView.Hide";
    case AdOperation::DestroyBanner: return "BannerView.Destroy";
    case AdOperation::MoveBanner: return "BannerView.SetPosition";
    case AdOperation::CreateInterstitial: return "CreateInterstitial";
    case AdOperation::LoadInterstitial: return "InterstitialAd.LoadAd";
    case AdOperation::InterstitialIsLoaded: return "InterstitialAd.IsLoaded";
    case AdOperation::ShowInterstitial: return "InterstitialAd.Show";
    case AdOperation::CreateRewardedAd: return "CreateRewardedAd";
    case AdOperation::LoadRewardedAd: return "RewardedAd.LoadAd";
    case AdOperation::RewardedIsLoaded: return "RewardedAd.IsLoaded";
    case AdOperation::ShowRewardedAd: return "RewardedAd.Show";
    case AdOperation::LoadAppOpenAd: return "LoadAppOpenAd";
    case AdOperation::ShowAppOpenAd: return "AppOpenAd.Show";
  }
  return "?";
}

// --- The ads the network hands out ----------------------------------------------------------------

// What every ad shares: its unit and the way back to the network that made it.
class SimulatedAdNetwork::Handle {
 public:
  // The anchor is a shared cell holding the network's address. Keeping it weakly lets an ad that
  // outlives the network notice that the cell is gone instead of following a dead pointer.
  Handle(SimulatedAdNetwork& network, std::string unit) : anchor_(network.anchor_), unit_(std::move(unit)) {}

 protected:
  // The network, once `operation` passed its fault check.
  SimulatedAdNetwork& Network(AdOperation operation) const {
    const auto anchor = anchor_.lock();
    // A direct call on an orphaned ad throws, whereas Owner returns null and lets a delivery end
    // quietly.
    if (!anchor) throw std::runtime_error("the ad network of this ad is gone");
    (*anchor)->Use(operation);
    return **anchor;
  }
  // The network for a delivery it scheduled, or null once it is gone.
  SimulatedAdNetwork* Owner() const {
    const auto anchor = anchor_.lock();
    return anchor ? *anchor : nullptr;
  }

  // Interstitials and rewarded ads load alike: after the latency the ad is loaded, or fails to
  // load with the network's reason.
  template <class Ad>
  static void LoadFullScreen(Ad& ad, AdOperation operation, AdFormat format) {
    SimulatedAdNetwork& network = ad.Network(operation);
    network.Record(format, AdActivity::LoadRequested, ad.unit_);
    // The outcome is settled at the request: a connection lost during the latency does not fail a
    // load that began online, and one regained does not rescue a load that began offline.
    const auto failure = network.LoadFailure(ad.unit_);
    // The weak pointer lets the game drop an ad while it loads; the delivery then neither records
    // nor raises anything.
    network.Schedule(network.settings().latencySeconds, [self = ad.weak_from_this(), failure, format] {
      // This lock also keeps the ad alive while its handlers run, even if one of them releases the
      // game's last reference.
      const auto loaded = self.lock();
      SimulatedAdNetwork* net = loaded ? loaded->Owner() : nullptr;
      if (!net) return;
      if (failure) {
        // A failed load leaves the loaded flag as it was, so an ad from an earlier load can still
        // be shown.
        net->Record(format, AdActivity::LoadFailed, loaded->unit_, *failure);
        loaded->OnAdFailedToLoad.Raise(AdError{*failure});
        return;
      }
      // Set before the event, so a handler of OnAdLoaded can call Show at once and succeed.
      loaded->loaded_ = true;
      net->Record(format, AdActivity::Loaded, loaded->unit_);
      loaded->OnAdLoaded.Raise();
    });
  }

  std::weak_ptr<SimulatedAdNetwork*> anchor_;
  std::string unit_;
};

class SimulatedAdNetwork::Banner final : public BannerView, public Handle, public std::enable_shared_from_this<Banner> {
 public:
  // The base takes the unit from `state` before the member moves the pointer away, because bases
  // are initialised before members.
  Banner(SimulatedAdNetwork& network, std::shared_ptr<BannerState> state)
      : Handle(network, state->unit), state_(std::move(state)) {}

  void LoadAd(const AdRequest&) override {
    SimulatedAdNetwork& network = Network(AdOperation::LoadBanner);
    network.Record(AdFormat::Banner, AdActivity::LoadRequested, unit_, std::string(AdSizeName(state_->size)));
    const auto failure = network.LoadFailure(unit_);
    network.Schedule(network.settings().latencySeconds, [self = weak_from_this(), failure] {
      const auto banner = self.lock();
      SimulatedAdNetwork* net = banner ? banner->Owner() : nullptr;
      // Destroying the view during the latency cancels the delivery: no record, no loaded flag and
      // no event.
      if (!net || banner->state_->destroyed) return;
      if (failure) {
        // A banner's failure appears in the records alone; no event is raised for it here.
        net->Record(AdFormat::Banner, AdActivity::LoadFailed, banner->unit_, *failure);
        return;
      }
      banner->state_->loaded = true;
      net->Record(AdFormat::Banner, AdActivity::Loaded, banner->unit_);
      banner->OnAdLoaded.Raise();
    });
  }
  void Show() override {
    SimulatedAdNetwork& network = Network(AdOperation::ShowBanner);
    if (state_->destroyed) {
      network.Record(AdFormat::Banner, AdActivity::ShowRefused, unit_, "view destroyed");
      return;
    }
    // Visible and loaded are independent: showing a view before its ad has arrived is recorded as
    // shown and makes it visible, and the load can complete afterwards.
    network.Record(AdFormat::Banner, AdActivity::Shown, unit_);
    state_->visible = true;
  }
  void Hide() override {
    Network(AdOperation::HideBanner).Record(AdFormat::Banner, AdActivity::Hidden, unit_);
    state_->visible = false;
  }
  void Destroy() override {
    Network(AdOperation::DestroyBanner).Record(AdFormat::Banner, AdActivity::Destroyed, unit_);
    // The flag stays set for good. From here on Show is refused, and a load that is still pending
    // delivers nothing.
    state_->destroyed = true;
    state_->visible = false;
  }
  void SetPosition(AdPosition position) override {
    Network(AdOperation::MoveBanner)
        .Record(AdFormat::Banner, AdActivity::Moved, unit_, std::string(AdPositionName(position)));
    state_->position = position;
  }

 private:
  std::shared_ptr<BannerState> state_;
};

// Interstitials and rewarded ads alike: they load after the latency, say whether they are loaded,
// and show only an ad that loaded, once.
template <class Interface, class Self, AdFormat kFormat, AdOperation kLoad, AdOperation kIsLoaded>
class SimulatedAdNetwork::FullScreen : public Interface, public Handle, public std::enable_shared_from_this<Self> {
 public:
  using Handle::Handle;

  void LoadAd(const AdRequest&) override { LoadFullScreen(*this, kLoad, kFormat); }
  bool IsLoaded() const override {
    // Called for its fault check; the network it returns is not needed.
    Network(kIsLoaded);
    return loaded_;
  }

 protected:
  // Takes the loaded ad for showing on `network`; false, with the refusal recorded, when none is.
  bool TakeLoaded(SimulatedAdNetwork& network) {
    if (!loaded_) {
      network.Record(kFormat, AdActivity::ShowRefused, unit_, "no ad loaded");
      return false;
    }
    // Clearing the flag here makes each show cost a load. Two loads that finish before a show
    // still allow one show, because a flag holds no count.
    loaded_ = false;
    return true;
  }

 private:
  friend class Handle;  // its full-screen load sets the loaded flag
  bool loaded_ = false;
};

class SimulatedAdNetwork::Interstitial final
    : public FullScreen<InterstitialAd, Interstitial, AdFormat::Interstitial, AdOperation::LoadInterstitial,
                        AdOperation::InterstitialIsLoaded> {
 public:
  using FullScreen::FullScreen;

  void Show() override {
    SimulatedAdNetwork& network = Network(AdOperation::ShowInterstitial);
    if (!TakeLoaded(network)) return;
    // The ad stays on screen for its time even if the game lets go of the handle.
    network.ShowFullScreen(AdFormat::Interstitial, unit_, [ad = shared_from_this()](SimulatedAdNetwork& net, bool) {
      net.Record(AdFormat::Interstitial, AdActivity::Closed, ad->unit_);
    });
  }
};

class SimulatedAdNetwork::Rewarded final
    : public FullScreen<RewardedAd, Rewarded, AdFormat::Rewarded, AdOperation::LoadRewardedAd,
                        AdOperation::RewardedIsLoaded> {
 public:
  using FullScreen::FullScreen;

  void Show() override {
    SimulatedAdNetwork& network = Network(AdOperation::ShowRewardedAd);
    if (!TakeLoaded(network)) {
      // A refusal is reported to the game as well as recorded, at the next frame start. The shared
      // pointer keeps the ad alive until then.
      network.Schedule(0, [ad = shared_from_this()] { ad->OnAdFailedToShow.Raise(AdError{"no ad loaded"}); });
      return;
    }
    const SimulatedAdSettings& settings = network.settings();
    // Queued before the ad's end, so OnAdOpening comes before OnAdClosed even when the show time
    // is 0: equal due times are delivered in the order they were queued.
    network.Schedule(0, [ad = shared_from_this()] { ad->OnAdOpening.Raise(); });
    network.ShowFullScreen(AdFormat::Rewarded, unit_,
                           [ad = shared_from_this(), outcome = settings.reward, payout = settings.payout](
                               SimulatedAdNetwork& net, bool watchedToEnd) {
                             // The outcome and payout were copied when the show began, so changing
                             // the settings while the ad is on screen does not affect it. Closing
                             // early forfeits the reward, and so does the Close outcome even when
                             // the ad was watched to the end.
                             if (watchedToEnd && outcome == RewardOutcome::Finish) {
                               net.Record(AdFormat::Rewarded, AdActivity::RewardEarned, ad->unit_);
                               ad->OnUserEarnedReward.Raise(payout);
                             }
                             // Closing follows the reward, so a handler of OnAdClosed can already
                             // rely on whatever the reward handler did.
                             net.Record(AdFormat::Rewarded, AdActivity::Closed, ad->unit_);
                             ad->OnAdClosed.Raise();
                           });
  }
};

class SimulatedAdNetwork::AppOpen final : public AppOpenAd, public Handle, public std::enable_shared_from_this<AppOpen> {
 public:
  using Handle::Handle;

  void Show() override {
    SimulatedAdNetwork& network = Network(AdOperation::ShowAppOpenAd);
    // An app open ad is created already loaded and has no way to load again, so this flag allows
    // one show for the life of the object.
    if (shown_) {
      network.Record(AdFormat::AppOpen, AdActivity::ShowRefused, unit_, "ad already shown");
      return;
    }
    shown_ = true;
    network.ShowFullScreen(AdFormat::AppOpen, unit_, [ad = shared_from_this()](SimulatedAdNetwork& net, bool) {
      net.Record(AdFormat::AppOpen, AdActivity::Closed, ad->unit_);
    });
  }

 private:
  bool shown_ = false;
};

// --- The network ----------------------------------------------------------------------------------

SimulatedAdNetwork::SimulatedAdNetwork() : anchor_(std::make_shared<SimulatedAdNetwork*>(this)) {}

// Destroying the anchor makes the weak pointers in all surviving ads expire.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
  Use(AdOperation::Initialize);
  // Counted after the fault check, so a faulted call does not count as an initialization.
  ++initializations_;
  Schedule(0, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                 AdPosition position) {
  Use(AdOperation::CreateBannerView);
  auto state = std::make_shared<BannerState>(BannerState{adUnitId, size, position});
  // The network shares the state with the view, so banners() still reports a banner whose view the
  // game has released. Dropping a view without Destroy leaves its state as visible as it was.
  bannerStates_.push_back(state);
  return std::make_shared<Banner>(*this, std::move(state));
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  Use(AdOperation::CreateInterstitial);
  return std::make_shared<Interstitial>(*this, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  Use(AdOperation::CreateRewardedAd);
  return std::make_shared<Rewarded>(*this, adUnitId);
}

void SimulatedAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest&,
                                       AppOpenLoaded onLoaded) {
  Use(AdOperation::LoadAppOpenAd);
  Record(AdFormat::AppOpen, AdActivity::LoadRequested, adUnitId, std::string(ScreenOrientationName(orientation)));
  const auto failure = LoadFailure(adUnitId);
  // Capturing `this` is enough here because the queue belongs to the network and is not run after
  // it is gone.
  Schedule(settings().latencySeconds, [this, adUnitId, failure, onLoaded = std::move(onLoaded)] {
    if (failure) {
      Record(AdFormat::AppOpen, AdActivity::LoadFailed, adUnitId, *failure);
      const AdError error{*failure};
      // The error is a local variable, so the callback must copy what it wants to keep. It
      // receives either an ad or an error, and null for the other.
      onLoaded(nullptr, &error);
      return;
    }
    Record(AdFormat::AppOpen, AdActivity::Loaded, adUnitId);
    onLoaded(std::make_shared<AppOpen>(*this, adUnitId), nullptr);
  });
}

void SimulatedAdNetwork::SubscribeAppState(std::function<void(AppState)> handler) {
  Use(AdOperation::SubscribeAppState);
  appStateHandlers_.push_back(std::move(handler));
}

void SimulatedAdNetwork::OnAppFocusChanged(bool hasFocus) {
  const AppState state = hasFocus ? AppState::Foreground : AppState::Background;
  Schedule(0, [this, state] {
    // Works on a copy because a handler may subscribe another one, and growing the vector would
    // break the loop. The newcomer hears of the next change.
    const auto handlers = appStateHandlers_;
    for (const auto& handler : handlers) handler(state);
  });
}

void SimulatedAdNetwork::OnFrameStart() {
  // What comes due while delivering waits for the next frame, so a handler that loads again
  // with no latency cannot keep this frame from ending.
  const double time = now() + kDueSlack;
  const std::uint64_t end = nextOrder_;
  std::vector<Pending> due;
  // Moves the due entries out before any of them fires, since their handlers may add to
  // `pending_`.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > time || p.order >= end) return false;
    due.push_back(std::move(p));
    return true;
  });
  // Delivers by due time first, whatever the frame length: if one long frame covers entries due at
  // 1.5 and 1.2, the one due at 1.2 fires first although it may have been queued later.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) {
    // Each delivery has its own guard, so a handler that throws is logged and the remaining
    // deliveries of the frame still run.
    try {
      p.fire();
    } catch (const std::exception& e) {
      engine().log().Error(std::string("An ad notification handler failed: ") + e.what());
    } catch (...) {
      engine().log().Error("An ad notification handler failed");
    }
  }
}

// --- Full-screen ads on screen --------------------------------------------------------------------

void SimulatedAdNetwork::ShowFullScreen(AdFormat format, const std::string& unit, AdEnd end) {
  Record(format, AdActivity::Shown, unit);
  // The id ties the timer to this showing; a position in `showing_` would shift as other ads
  // close.
  const std::uint64_t id = nextShowing_++;
  showing_.push_back(ShowingAd{id, std::move(end)});
  Schedule(settings().showSeconds, [this, id] {
    const auto it = std::find_if(showing_.begin(), showing_.end(), [id](const ShowingAd& ad) { return ad.id == id; });
    if (it == showing_.end()) return;  // the player closed it already
    // Takes the callback out and erases the entry before calling it, because the callback may show
    // another ad and so change `showing_`.
    const AdEnd end = std::move(it->end);
    showing_.erase(it);
    end(*this, true);
  });
}

bool SimulatedAdNetwork::CloseShowingAd() {
  // Closes the ad shown last when several are up. False means none was on screen.
  if (showing_.empty()) return false;
  // The end runs at the next frame start with false for not watched to the end. Until then the ad
  // counts as showing in the records, though a second call no longer finds it.
  Schedule(0, [this, end = std::move(showing_.back().end)] { end(*this, false); });
  showing_.pop_back();
  return true;
}

// --- Settings -------------------------------------------------------------------------------------

SimulatedAdSettings& SimulatedAdNetwork::settings() {
  // Parsed once and then kept, so changes made through the returned reference last. If loading
  // throws, nothing is stored and the next call tries again.
  if (!settings_) {
    const std::filesystem::path file = engine().resources().Locate("ads");
    const auto text = engine().resources().LoadText("ads");
    if (file.empty() || !text)
      throw AdSettingsError("The ad settings file ads.json was not found in the assets folder \"" +
                            engine().resources().root().string() + "\"");
    settings_ = ParseSettings(*text, file.string());
  }
  return *settings_;
}

SimulatedAdSettings SimulatedAdNetwork::ParseSettings(std::string_view text, const std::string& fileName) {
  using nlohmann::json;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw AdSettingsError(fileName + ": not valid JSON: " + e.what());
  } catch (const json::out_of_range& e) {  // a number too large for a double
    throw AdSettingsError(fileName + ": not valid JSON: " + e.what());
  }
  const auto fail = [&](const std::string& key, const std::string& problem) {
    return AdSettingsError(fileName + ": key \"" + key + "\" " + problem);
  };
  if (!root.is_object() || !root.contains("network") || !root["network"].is_object())
    throw fail("network", "is missing or not an object");
  const json& network = root["network"];
  const auto member = [&](const char* key) -> const json& {
    // Checked first because reading a missing key from a constant JSON object is undefined.
    if (!network.contains(key)) throw fail(std::string("network.") + key, "is missing");
    return network[key];
  };
  // An hour bounds any wait a real network makes the player sit through; beyond it an ad never comes.
  constexpr double kLongestWaitSeconds = 3600;
  const auto seconds = [&](const char* key) {
    const json& value = member(key);
    // The type is tested before the value is read, since converting a string would throw the
    // library's own exception without the key's name. Both limits are allowed: 0 and 3600 pass, -1
    // and 3601 do not.
    if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kLongestWaitSeconds))
      throw fail(std::string("network.") + key, "must be a number of seconds from 0 to 3600");
    return value.get<double>();
  };
  const auto choice = [&](const char* key, const char* yes, const char* no) {
    const json& value = member(key);
    // Any other spelling is an error and does not count as the second choice, so "All" is rejected
    // and not read as "none".
    if (!value.is_string() || (value != yes && value != no))
      throw fail(std::string("network.") + key, std::string("must be \"") + yes + "\" or \"" + no + "\"");
    return value == yes;
  };

  SimulatedAdSettings settings;
  settings.latencySeconds = seconds("latencySeconds");
  settings.showSeconds = seconds("showSeconds");
  settings.fill = choice("fill", "all", "none");
  settings.reward = choice("reward", "finish", "close") ? RewardOutcome::Finish : RewardOutcome::Close;
  const json& amount = member("rewardAmount");
  constexpr double kLargestReward = 1e6;
  // Fractions are accepted, so 2.5 is a valid amount; there is no rounding to whole rewards.
  if (!amount.is_number() || !(amount.get<double>() >= 0 && amount.get<double>() <= kLargestReward))
    throw fail("network.rewardAmount", "must be a number from 0 to 1000000");
  const json& type = member("rewardType");
  if (!type.is_string()) throw fail("network.rewardType", "must be a string");
  settings.payout = Reward{amount.get<double>(), type.get<std::string>()};
  return settings;
}

// --- Bookkeeping ----------------------------------------------------------------------------------

void SimulatedAdNetwork::Use(AdOperation operation) const {
  // The SDK calls come through here before they record or change anything, so a simulated fault
  // leaves no trace in the state.
  if (faults_.contains(operation))
    throw SimulatedAdFault("simulated SDK fault in " + std::string(AdOperationName(operation)));
}

void SimulatedAdNetwork::Record(AdFormat format, AdActivity activity, const std::string& unit, std::string detail) {
  records_.push_back(AdRecord{format, activity, unit, now(), std::move(detail)});
  // Banners stay out of the count of full-screen ads, which rises with each Shown and falls with
  // each Closed.
  if (format == AdFormat::Banner) return;
  if (activity == AdActivity::Shown) ++fullScreenShowing_;
  else if (activity == AdActivity::Closed && fullScreenShowing_ > 0) --fullScreenShowing_;
}

void SimulatedAdNetwork::Schedule(double delay, std::function<void()> fire) {
  // With a latency of 0.5, a request at 10.0 is due at 10.5 and arrives in the first frame that
  // starts at or after that time. The order number separates entries with the same due time.
  pending_.push_back(Pending{now() + delay, nextOrder_++, std::move(fire)});
}

std::optional<std::string> SimulatedAdNetwork::LoadFailure(const std::string& unit) {
  // The first reason that applies is reported: an empty unit without a connection fails as "no ad
  // unit id".
  if (unit.empty()) return "no ad unit id";
  if (engine().services().internetReachability() == NetworkReachability::NotReachable) return "no connection";
  if (!settings().fill) return "no fill";
  return std::nullopt;
}

double SimulatedAdNetwork::now() const { return engine().time().realTime(); }

Engine& SimulatedAdNetwork::engine() const {
  // Nearly everything here needs the engine for its clock, log, services or assets, so it must be
  // attached before the first ad call.
  assert(engine_ && "The ad network is used before an engine attached it; build the engine with WithHeadlessHost.");
  return *engine_;
}

int SimulatedAdNetwork::Count(AdFormat format, AdActivity activity) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const AdRecord& r) {
    return r.format == format && r.activity == activity;
  }));
}

std::vector<BannerState> SimulatedAdNetwork::banners() const {
  std::vector<BannerState> states;
  states.reserve(bannerStates_.size());
  // Copies each state in the order the views were created, destroyed ones included; later changes
  // to a banner do not reach the copies.
  for (const auto& state : bannerStates_) states.push_back(*state);
  return states;
}

}  // namespace ms
