#pragma once
// The primary network's app-open ad: loaded and shown the moment it arrives, at start and on every
// return to the foreground. Not a scene object: the engine's one instance is made on first use and
// lives as long as the engine.

#include <memory>
#include <string>

#include "platform/services/AdSdk.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class Engine;

class AppOpenAds final : public Object {
 public:
  // The production unit that a new instance takes (a setting of the build, given by the scene).
  static PerEngine<std::string> productionUnitId;

  std::string AD_UNIT_ID;  // test mode does not change it
  std::shared_ptr<AppOpenAd> ad;
  bool isShowingAd = false;

  // The one instance, made on first use.
  static AppOpenAds& Instance(Engine& engine);

  bool IsAdAvailable() const { return ad != nullptr; }
  // Requests a landscape ad and shows it once it has loaded.
  void LoadAd_Show();
  // Requests a portrait ad and holds it without showing.
  void LoadAd();
  // Shows the held ad, or loads one when none is held or one is showing.
  void ShowAdIfAvailable();
  void _ShowAppOpenAd();

 private:
  explicit AppOpenAds(Engine& engine);
  Engine& engine_;
};

}  // namespace ms
