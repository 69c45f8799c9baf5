/*
 * Reads the ad settings and builds the scene objects that carry them, in two sets: the ad manager
 * with its banner canvases, and the rewarded ads with their router. Both sets also get their own
 * objects for the secondary network. Each entry point reads the settings anew, and a failed read
 * is logged rather than thrown, so the objects exist either way. The rewarded set takes the
 * manager from QuilloryAd::Instance at the moment it is built, so the order of the two calls
 * decides what it finds there.
 */
#include "scenes/AdObjects.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdaptiveBannerBG.h"
#include "ads/AppOpenAds.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/OrvexAdsInitializer.h"
#include "ads/OrvexInterstitialAds.h"
#include "ads/OrvexRewarded.h"
#include "ads/PrimaryRewardedAds.h"
#include "ads/QuilloryAd.h"
#include "ads/RewarderAds.h"
#include "ads/SmallBannerCanvas.h"
#include "platform/core/Engine.h"

namespace ms::scenes {

namespace {

// The banner canvases draw over every other canvas of the game.
constexpr int kBannerCanvasOrder = 100;
// The standard banner and the medium rectangle, in density-independent pixels.
constexpr Vector2 kSmallBannerSize{320, 50};
constexpr Vector2 kLargeBannerSize{300, 250};

// The settings in flat form, copied out of the JSON so that they outlive it. The defaults double
// as the fallback after a failed read: flags off, identifiers and lists empty.
struct AdUnits {
  bool isTestAds = false;
  bool oneBannerAtATime = false;
  bool rewardedDebugLog = false;
  std::string appId, banner, largeBanner;
  std::array<std::string, 3> inter;
  std::string rewarded, appOpen;
  std::string testAppId, testBanner;
  std::array<std::string, 3> testInter;
  std::string testRewarded;
  std::string orvexGameId;
  std::vector<std::string> orvexInterstitialPlacements, orvexRewardedPlacements;
};

// Looks keys up by dotted path; every failure names the file and the key.
class AdsFile {
 public:
  // The name is stored before parsing starts, so the handler can already put it in the message.
  AdsFile(std::string name, std::string_view text) : name_(std::move(name)) {
    try {
      root_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
      throw std::runtime_error(name_ + ": not valid JSON: " + e.what());
    }
  }

  // Types are checked strictly, with no conversion: 1 or "true" in quotes is refused. Checking
  // before get also keeps the library's own type error, which would not name the key, from
  // surfacing.
  bool Flag(std::string_view path) const {
    const auto& value = At(path);
    if (!value.is_boolean()) throw Wrong(path, "must be true or false");
    return value.get<bool>();
  }
  std::string Text(std::string_view path) const {
    const auto& value = At(path);
    if (!value.is_string()) throw Wrong(path, "must be a string");
    return value.get<std::string>();
  }
  // An empty list passes, so callers that want a first element must test for one. A single item of
  // another type rejects the whole list.
  std::vector<std::string> Texts(std::string_view path) const {
    const auto& value = At(path);
    if (!value.is_array()) throw Wrong(path, "must be a list of strings");
    std::vector<std::string> texts;
    for (const auto& item : value) {
      if (!item.is_string()) throw Wrong(path, "must be a list of strings");
      texts.push_back(item.get<std::string>());
    }
    return texts;
  }
  std::array<std::string, 3> ThreeTexts(std::string_view path) const {
    const auto texts = Texts(path);
    // The count is checked before indexing, since a shorter list would be read past its end.
    if (texts.size() != 3) throw Wrong(path, "must list exactly 3 units");
    return {texts[0], texts[1], texts[2]};
  }

 private:
  // Walks one object per dotted part: "units.test.appID" steps through units, then test, then
  // appID. A key that itself contains a dot cannot be reached. The reference returned points into
  // root_, so it lasts only as long as this AdsFile.
  const nlohmann::json& At(std::string_view path) const {
    const nlohmann::json* node = &root_;
    std::string_view rest = path;
    while (!rest.empty()) {
      const auto dot = rest.find('.');
      const std::string key(rest.substr(0, dot));
      // The test must come before the lookup: on a const JSON object, operator[] with an absent
      // key is undefined behaviour rather than an exception. An intermediate part that is not an
      // object is also reported as missing, under the full path.
      if (!node->is_object() || !node->contains(key)) throw Wrong(path, "is missing");
      node = &(*node)[key];
      rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return *node;
  }
  // Builds the exception and leaves the throw to the caller, so the compiler sees that the failing
  // branch ends there. The text after the file name reads like: key "units.rewarded" must be a
  // string.
  std::runtime_error Wrong(std::string_view path, std::string_view problem) const {
    return std::runtime_error(name_ + ": key \"" + std::string(path) + "\" " + std::string(problem));
  }

  std::string name_;
  nlohmann::json root_;
};

// Every key here is required and spelled exactly as in the file, which differs from the field
// names in places. The first bad key throws, so a half-filled result never reaches the caller;
// keys not listed here are ignored.
AdUnits ParseAdUnits(const AdsFile& file) {
  AdUnits units;
  units.isTestAds = file.Flag("manager.isTestAds");
  units.oneBannerAtATime = file.Flag("manager.OneBannerAtA_Time");
  units.rewardedDebugLog = file.Flag("manager.rewardedDebugLog");
  units.appId = file.Text("units.admob_AppID");
  units.banner = file.Text("units.admob_BannerID");
  units.largeBanner = file.Text("units.admob_LargeBannerID");
  units.inter = file.ThreeTexts("units.admob_Inter");
  units.rewarded = file.Text("units.rewarded");
  units.appOpen = file.Text("units.appOpen");
  units.testAppId = file.Text("units.test.appID");
  units.testBanner = file.Text("units.test.banner");
  units.testInter = file.ThreeTexts("units.test.interstitial");
  units.testRewarded = file.Text("units.test.rewarded");
  units.orvexGameId = file.Text("units.orvexGameId");
  units.orvexInterstitialPlacements = file.Texts("units.orvexInterstitialPlacements");
  units.orvexRewardedPlacements = file.Texts("units.orvexRewardedPlacements");
  return units;
}

AdUnits ReadAdUnits(Engine& engine) {
  try {
    const auto text = engine.resources().LoadText("ads");
    if (!text)
      throw std::runtime_error("The ad settings file ads.json was not found in the assets folder \"" +
                               engine.resources().root().string() + "\"");
    // The located path serves only to name the file in error messages; the content is the text
    // already loaded.
    return ParseAdUnits(AdsFile(engine.resources().Locate("ads").string(), *text));
  } catch (const std::exception& e) {
    engine.log().Error(std::string(e.what()) + "; the ad objects are built without unit identifiers");
    // One bad key discards all the settings, including those read correctly before it.
    return AdUnits{};
  }
}

// A persistent overlay canvas with its background image in one corner, sized from dp.
template <class CanvasComponent>
void BuildBannerCanvas(Engine& engine, const char* name, Ref<GameObject> CanvasComponent::*backgroundField,
                       const char* backgroundName, Vector2 corner, Vector2 bannerSize) {
  // The member pointer lets one template serve both canvas classes, whose background fields have
  // different names. References returned by AddComponent are kept while more components and
  // objects are added, so this relies on components staying at their addresses.
  GameObject& canvasObject = engine.CreateObject(name);
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>().sortingOrder = kBannerCanvasOrder;
  auto& scaler = canvasObject.AddComponent<CanvasScaler>();
  // The other scaler fields keep their defaults, a reference of 800x600 matched by width, so a
  // screen 1600 pixels wide starts at a scale of 2.
  scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;

  GameObject& background = engine.CreateObject(backgroundName, &canvasObject);
  auto& rect = background.AddComponent<RectTransform>();
  // With both anchors and the pivot on one corner, the image touches that corner of the screen at
  // any size and grows inwards from it.
  rect.anchorMin = rect.anchorMax = rect.pivot = corner;
  auto& image = background.AddComponent<Image>();
  image.color = Color{0.05f, 0.06f, 0.09f, 1};
  image.SetEnabled(false);      // drawn once its banner has an ad (the ad manager reveals it)
  background.SetActive(false);  // shown together with its banner

  auto& canvas = canvasObject.AddComponent<CanvasComponent>();
  canvas.CanvasScalar = &scaler;
  canvas.*backgroundField = &background;
  auto& sizing = canvasObject.AddComponent<AdaptiveBannerBG>();
  // The size goes to the sizing component only; the rect transform keeps its default sizeDelta
  // here.
  sizing.BannerSize = bannerSize;
  sizing.RectBG = &image;
}

// The secondary network's start-up and interstitial units. Like every component but the ad
// manager and the banner canvases they live as long as their scene, so each scene whose ad
// breaks fall back on that network holds its own.
void BuildSecondaryNetworkUnits(Engine& engine, const AdUnits& units, QuilloryAd* manager) {
  auto& initializer = engine.CreateObject("OrvexAdsInitializer").AddComponent<OrvexAdsInitializer>();
  initializer.quilloryAd = manager;
  initializer._gameId = units.orvexGameId;

  auto& interstitial = engine.CreateObject("OrvexInterstitialAds").AddComponent<OrvexInterstitialAds>();
  interstitial.OrvexInterstitial_PlacementIDs = units.orvexInterstitialPlacements;
  // The first placement also serves as the unit identifier. With an empty list, index 0 would be
  // out of bounds, so the field keeps its own default.
  if (!units.orvexInterstitialPlacements.empty()) interstitial._adUnitInterstitalId = units.orvexInterstitialPlacements[0];
}

}  // namespace

void BuildAdManagerObjects(Engine& engine) {
  const AdUnits units = ReadAdUnits(engine);
  // This one is a static, not a field of an object built here, so each call overwrites it for the
  // whole program, with an empty string after a failed read.
  AppOpenAds::productionUnitId = units.appOpen;

  // The fields are filled after AddComponent returns, so code that runs while the component is
  // being added sees their defaults.
  auto& manager = engine.CreateObject("QuilloryAd").AddComponent<QuilloryAd>();
  manager.isTestAds = units.isTestAds;
  manager.OneBannerAtA_Time = units.oneBannerAtATime;
  manager.admob_AppID = units.appId;
  manager.admob_BannerID = units.banner;
  manager.admob_LargeBannerID = units.largeBanner;
  manager.admob_Inter = units.inter;
  manager.testAppID = units.testAppId;
  manager.testBannerID = units.testBanner;
  manager.testInter = units.testInter;

  BuildSecondaryNetworkUnits(engine, units, &manager);

  // Top right and bottom right, where the banners themselves are created.
  BuildBannerCanvas(engine, "SmallBannerCanvas", &SmallBannerCanvas::SmallBannerBG, "SmallBannerBG", Vector2{1, 1},
                    kSmallBannerSize);
  BuildBannerCanvas(engine, "LargeBannerCanvas", &LargeBannerCanvas::LargeBannerBG, "LargeBannerBG", Vector2{1, 0},
                    kLargeBannerSize);
}

void BuildRewardedAdObjects(Engine& engine) {
  const AdUnits units = ReadAdUnits(engine);

  // The router comes first because both rewarded units store a pointer to it; its own link to the
  // primary unit can only be set once that unit exists.
  auto& router = engine.CreateObject("RewarderAds").AddComponent<RewarderAds>();

  GameObject& unitObject = engine.CreateObject("PrimaryRewardedAds");
  auto& primary = unitObject.AddComponent<PrimaryRewardedAds>();
  primary.quillory = QuilloryAd::Instance;
  primary.AdUnitId = units.rewarded;
  primary.testAdUnitId = units.testRewarded;
  primary.isDebugLog = units.rewardedDebugLog;
  primary.RewarderAds = &router;
  // The debug label is a child of the unit's object, so hiding that object hides the label too.
  primary.Admob_DebugText = &engine.CreateObject("Admob_DebugText", &unitObject).AddComponent<Text>();
  router.PrimaryRewardedAds = &primary;

  auto& secondary = engine.CreateObject("OrvexRewarded").AddComponent<OrvexRewarded>();
  secondary.RewarderAds = &router;
  secondary.OrvexRewarded_PlacementIDs = units.orvexRewardedPlacements;

  BuildSecondaryNetworkUnits(engine, units, QuilloryAd::Instance.get());
}

}  // namespace ms::scenes
