#include "app/LayoutAudit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopScreen.h"
#include "app/scenario/Format.h"
#include "app/scenario/Suite.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

const std::filesystem::path kScreenshots =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "screenshots";

// The faults of every screen the picture scenarios stop at, by shot name, played as the pictures
// are on a desktop screen of the given size.
std::map<std::string, std::vector<std::string>> AuditEveryShot(int width, int height) {
  std::map<std::string, std::vector<std::string>> faults;
  scenario::Vocabulary vocabulary = scenario::StandardVocabulary();
  vocabulary.ReplaceStep<std::string>("shot", [&](scenario::Context& context, const std::string& name) {
    faults[name] = AuditLayout(context.engine());
  });
  scenario::SuiteOptions options;
  options.screen = DesktopScreen(width, height);
  options.childProcesses = false;  // the shot step keeps what it finds in this process
  for (const auto& entry : std::filesystem::directory_iterator(kScreenshots))
    if (entry.path().extension() == ".scenario") options.files.push_back(entry.path());
  std::ostringstream out, err;
  EXPECT_EQ(scenario::RunSuite(options, out, err, vocabulary), 0) << out.str() << err.str();
  return faults;
}

// A 1280 by 720 screen with a canvas holding a full-screen panel and two placed buttons side by
// side on it; each case breaks it in one way.
class LayoutAuditFixture {
 public:
  LayoutAuditFixture() {
    engine.screen().SetResolution(1280, 720);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Place(panel, {0, 0}, {1, 1}, {0, 0});
    panel.AddComponent<Image>();
    Place(play.gameObject(), {0.3f, 0.5f}, {0.3f, 0.5f}, {200, 60});
    Place(quit.gameObject(), {0.7f, 0.5f}, {0.7f, 0.5f}, {200, 60});
  }
  static void Place(GameObject& object, Vector2 min, Vector2 max, Vector2 size) {
    RectTransform& rect = object.GetComponent<RectTransform>() ? *object.GetComponent<RectTransform>()
                                                                : object.AddComponent<RectTransform>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.sizeDelta = size;
  }
  Button& MakeButton(const std::string& name, GameObject& parent) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object.AddComponent<Button>();
  }

  Engine engine{WithHeadlessHost()};
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Panel", &canvas);
  Button& play = MakeButton("OnPlay", panel);
  Button& quit = MakeButton("OnQuit", panel);
};

struct AuditCase {
  const char* name;
  std::function<void(LayoutAuditFixture&)> change;
  const char* fault;  // a part of the one fault found; empty: the screen is sound
};

class LayoutAuditCases : public ::testing::TestWithParam<AuditCase> {};

TEST_P(LayoutAuditCases, FindsTheOneFaultOfTheScreen) {
  LayoutAuditFixture screen;
  GetParam().change(screen);
  const std::vector<std::string> faults = AuditLayout(screen.engine);
  if (std::string(GetParam().fault).empty()) {
    EXPECT_TRUE(faults.empty()) << faults.front();
    return;
  }
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults.front());
  EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAuditCases,
    ::testing::Values(
        AuditCase{"Sound", [](LayoutAuditFixture&) {}, ""},
        AuditCase{"AButtonLeftAsMade",
                  [](LayoutAuditFixture& s) { s.MakeButton("OnShop", s.panel); },
                  "Canvas/Panel/OnShop has no layout rectangle"},
        AuditCase{"AHiddenButtonLeftAsMadeIsNotLookedAt",
                  [](LayoutAuditFixture& s) { s.MakeButton("OnShop", s.panel).gameObject().SetActive(false); }, ""},
        AuditCase{"ALabelCutOffByTheRightEdge",
                  [](LayoutAuditFixture& s) {
                    GameObject& label = s.engine.CreateObject("Gold", &s.panel);
                    LayoutAuditFixture::Place(label, {1, 1}, {1, 1}, {200, 40});
                    label.AddComponent<Text>();
                  },
                  "Canvas/Panel/Gold lies off the screen"},
        AuditCase{"ABackdropReachingPastTheScreen",
                  [](LayoutAuditFixture& s) {
                    GameObject& backdrop = s.engine.CreateObject("Backdrop", &s.canvas);
                    LayoutAuditFixture::Place(backdrop, {1, 0}, {1, 0}, {3000, 3000});
                    backdrop.AddComponent<Image>();
                  },
                  ""},
        AuditCase{"TwoButtonsOverlapping",
                  [](LayoutAuditFixture& s) {
                    LayoutAuditFixture::Place(s.quit.gameObject(), {0.35f, 0.5f}, {0.35f, 0.5f}, {200, 60});
                  },
                  "Canvas/Panel/OnPlay and Canvas/Panel/OnQuit overlap"},
        AuditCase{"ALockOverTheButtonItLocks",
                  [](LayoutAuditFixture& s) {
                    LayoutAuditFixture::Place(s.MakeButton("Lock", s.play.gameObject()).gameObject(), {0, 0}, {1, 1},
                                              {0, 0});
                  },
                  ""},
        AuditCase{"AnOverlappingButtonThatCannotBeTappedNow",
                  [](LayoutAuditFixture& s) {
                    LayoutAuditFixture::Place(s.quit.gameObject(), {0.35f, 0.5f}, {0.35f, 0.5f}, {200, 60});
                    s.quit.interactable = false;
                  },
                  ""},
        AuditCase{"AButtonInFrontOfAPopupOverIt",
                  [](LayoutAuditFixture& s) {
                    GameObject& popup = s.engine.CreateObject("Popup", &s.panel);
                    LayoutAuditFixture::Place(popup, {0, 0}, {1, 1}, {0, 0});
                    popup.AddComponent<Image>().blocksPresses = true;
                    LayoutAuditFixture::Place(s.MakeButton("OnBack", s.panel).gameObject(), {0.1f, 0.9f},
                                              {0.1f, 0.9f}, {150, 50});
                  },
                  "Canvas/Panel/OnBack can be tapped through Canvas/Panel/Popup"}),
    [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

// At the reference size, at a larger one of its shape, on a wide phone and on a 4:3 tablet.
TEST(LayoutAuditTest, EveryScreenThePicturesShowIsPlacedOnScreenWithoutOverlappingButtons) {
  for (const auto& [width, height] :
       {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
    const auto faults = AuditEveryShot(width, height);
    EXPECT_FALSE(faults.empty());
    for (const auto& [shot, list] : faults)
      for (const std::string& fault : list) ADD_FAILURE() << shot << " at " << width << "x" << height << ": " << fault;
  }
}

}  // namespace
}  // namespace ms
