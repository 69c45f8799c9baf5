#pragma once
// A headless engine with the real ad objects of the scenes on the simulated network, with network
// settings of its own so the tests do not follow changes to the shipped ads.json.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "ads/QuilloryAd.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "scenes/AdObjects.h"

namespace ms::adtest {

inline constexpr double kLatency = 1.0;
inline constexpr double kShowSeconds = 5.0;

class AdFixture : public ::testing::Test {
 protected:
  static constexpr int kBootScene = 0;
  static constexpr int kRewardScene = 1;
  static constexpr int kOtherScene = 2;

  AdFixture() {
    auto services = std::make_unique<HeadlessServices>();
    services_ = services.get();
    EngineOptions options;
    options.services = std::move(services);
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    engine_ = std::make_unique<Engine>(WithHeadlessHost(std::move(options)));
    SimulatedAdSettings settings;
    settings.latencySeconds = kLatency;
    settings.showSeconds = kShowSeconds;
    settings.payout = Reward{10, "coins"};
    network().SetSettings(settings);
    engine_->RegisterScene(kBootScene, "Boot", scenes::BuildAdManagerObjects);
    engine_->RegisterScene(kRewardScene, "Rewards", scenes::BuildRewardedAdObjects);
    engine_->RegisterScene(kOtherScene, "Other", [](Engine&) {});
  }

  Engine& engine() { return *engine_; }
  SimulatedAdNetwork& network() { return static_cast<SimulatedAdNetwork&>(engine_->ads()); }
  QuilloryAd& manager() { return *QuilloryAd::Instance; }
  void SetOnline(bool online) {
    services_->reachability = online ? NetworkReachability::ReachableViaCarrier : NetworkReachability::NotReachable;
  }
  void UnlockAds() { engine_->prefs().SetInt("ADSUNLOCK", 1); }

  // The boot scene's first frame: the manager starts and, online, initialises at its end.
  void Boot() {
    engine_->LoadScene(kBootScene);
    engine_->Step();
  }
  void Load(int scene) {
    engine_->LoadScene(scene);
    engine_->Step();
  }
  // Enough real time for every load under way to report.
  void LetLoadsReport() { engine_->RunSeconds(kLatency + 0.1); }
  void LetAdsClose() { engine_->RunSeconds(kShowSeconds + 0.1); }

  // Load requests of that format made so far, for one unit or for all.
  int Requests(AdFormat format, const std::string& unit = {}) {
    int count = 0;
    for (const AdRecord& r : network().records())
      if (r.format == format && r.activity == AdActivity::LoadRequested && (unit.empty() || r.unit == unit)) ++count;
    return count;
  }
  // The banner view of that unit that is not destroyed, if there is one.
  std::optional<BannerState> LiveBanner(const std::string& unit) {
    for (const BannerState& banner : network().banners())
      if (banner.unit == unit && !banner.destroyed) return banner;
    return std::nullopt;
  }
  bool LoggedError(const std::string& fragment) const {
    for (const LogLine& line : engine_->log().lines())
      if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
    return false;
  }

 private:
  HeadlessServices* services_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace ms::adtest
