/*
 * Checks the layout audit in two ways: against small screens built by hand, each broken in at most
 * one way, and against the screens reached by the picture scenarios. The first way builds a fresh
 * fixture for each case, applies that case's change and compares what the audit returns with one
 * expected piece of text, or with nothing. The second runs the scenario suite with its "shot" step
 * replaced, so that each stop is audited and its faults are kept by shot name. The fixture's own
 * screen must stay without faults, since a case expects exactly the fault its change brings.
 */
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

// Two parents up from this source file's folder entry, so tests/app/LayoutAudit_test.cpp leads to
// tests/screenshots. The path is built from __FILE__, so moving this file to another depth breaks
// it.
const std::filesystem::path kScreenshots =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "screenshots";

// The faults of every screen the picture scenarios stop at, by shot name, played as the pictures
// are on a desktop screen of the given size.
std::map<std::string, std::vector<std::string>> AuditEveryShot(int width, int height) {
  std::map<std::string, std::vector<std::string>> faults;
  scenario::Vocabulary vocabulary = scenario::StandardVocabulary();
  // The replacement step captures the local map by reference, so the suite has to run before this
  // function returns. An entry is made even for a shot with no faults, which lets the caller tell
  // a clean shot from one never reached. A shot name used twice keeps only the later result.
  vocabulary.ReplaceStep<std::string>("shot", [&](scenario::Context& context, const std::string& name) {
    faults[name] = AuditLayout(context.engine());
  });
  scenario::SuiteOptions options;
  options.screen = DesktopScreen(width, height);
  options.childProcesses = false;  // the shot step keeps what it finds in this process
  // Only the folder itself is read, not its subfolders, and the order of the files is whatever the
  // file system gives.
  for (const auto& entry : std::filesystem::directory_iterator(kScreenshots))
    if (entry.path().extension() == ".scenario") options.files.push_back(entry.path());
  std::ostringstream out, err;
  // A failed scenario is reported here with the suite's captured output, but the faults gathered
  // are still returned, so the caller may see an incomplete map.
  EXPECT_EQ(scenario::RunSuite(options, out, err, vocabulary), 0) << out.str() << err.str();
  return faults;
}

// A 1280 by 720 screen with a canvas holding a full-screen panel and two placed buttons side by
// side on it, each with its words; each case breaks it in one way.
class LayoutAuditFixture {
 public:
  // The objects already exist when this body runs, made by the member initializers below; here
  // they get their components and places. The buttons span x from 284 to 484 and from 796 to 996,
  // both with y from 330 to 390, and the cases choose their positions around these.
  LayoutAuditFixture() {
    engine.screen().SetResolution(1280, 720);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Place(panel, {0, 0}, {1, 1}, {0, 0});
    panel.AddComponent<Image>();
    Place(play.gameObject(), {0.3f, 0.5f}, {0.3f, 0.5f}, {200, 60});
    Place(quit.gameObject(), {0.7f, 0.5f}, {0.7f, 0.5f}, {200, 60});
    Words("Label", play.gameObject(), "PLAY", {0, 0}, {1, 1}, {0, 0});
    Words("Label", quit.gameObject(), "Quit", {0, 0}, {1, 1}, {0, 0});
  }
  // Equal anchors pin the object to one point and make the size its width and height: {0.3, 0.5}
  // with {200, 60} is a 200 by 60 box around (384, 360). Anchors {0, 0} and {1, 1} with size {0,
  // 0} stretch it over its whole parent.
  static void Place(GameObject& object, Vector2 min, Vector2 max, Vector2 size) {
    // Buttons already carry a rectangle from MakeButton, while labels and plain objects do not, so
    // the existing one is reused and one is added only where it is missing.
    RectTransform& rect = object.GetComponent<RectTransform>() ? *object.GetComponent<RectTransform>()
                                                                : object.AddComponent<RectTransform>();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.sizeDelta = size;
  }
  // The rectangle is added but left as made; callers place it afterwards, except for the cases
  // that test a button nobody placed.
  Button& MakeButton(const std::string& name, GameObject& parent) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object.AddComponent<Button>();
  }
  // A 24-pixel label (about 14 pixels a letter) placed as `Place` does.
  Text& Words(const std::string& name, GameObject& parent, const std::string& words, Vector2 min, Vector2 max,
              Vector2 size) {
    GameObject& object = engine.CreateObject(name, &parent);
    Place(object, min, max, size);
    Text& text = object.AddComponent<Text>();
    text.text = words;
    text.fontSize = 24;
    return text;
  }
  // A popup over the whole screen that holds taps: a question above the two buttons, wider than
  // the gap between them, and its answer below them.
  GameObject& Popup() {
    // Made under the canvas after the panel, so it is a later sibling and is drawn over the panel
    // and its buttons.
    GameObject& popup = engine.CreateObject("Popup", &canvas);
    Place(popup, {0, 0}, {1, 1}, {0, 0});
    Image& dim = popup.AddComponent<Image>();
    dim.blocksPresses = true;
    dim.color = Color{0, 0, 0, 0.5f};
    // At about 14 pixels a letter the 42 letters take some 588 pixels, more than the 312 between
    // the buttons. The row lies around y 446 and the answer around y 274, so neither touches the
    // buttons' row from 330 to 390.
    Words("Question", popup, "Leave the mission and lose what you found?", {0.5f, 0.62f}, {0.5f, 0.62f}, {900, 40});
    Button& yes = MakeButton("OnYes", popup);
    Place(yes.gameObject(), {0.5f, 0.38f}, {0.5f, 0.38f}, {200, 60});
    Words("Label", yes.gameObject(), "Yes", {0, 0}, {1, 1}, {0, 0});
    return popup;
  }
  // A bar filled to `fill` on a row of the panel at height `y`, with `words` just left of it.
  Image& Bar(const std::string& name, float y, float fill, const std::vector<std::string>& words) {
    GameObject& object = engine.CreateObject(name, &panel);
    // The bar runs from x 640 to 1024 on the 1280-pixel screen. Its anchors differ in x, so the
    // width comes from them and only the height of 20 from the size.
    Place(object, {0.5f, y}, {0.8f, y}, {0, 20});
    Image& bar = object.AddComponent<Image>();
    bar.type = ImageType::Filled;
    bar.fillAmount = fill;
    float x = 0.2f;
    for (const std::string& w : words) {
      Words(name + "Words", panel, w, {x, y}, {x, y}, {110, 30});
      // Each step is about 102 pixels, so three words stand at x 256, 358 and 461 and the last
      // ends near 516, short of the bar. The longest, "of 3000", takes about 98 pixels and so
      // stays clear of its neighbours.
      x += 0.08f;
    }
    return bar;
  }

  // The order of these members matters: they are initialized from top to bottom, and each object
  // needs the engine and its parent made first. The references point to objects the engine made.
  Engine engine{WithHeadlessHost()};
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Panel", &canvas);
  Button& play = MakeButton("OnPlay", panel);
  Button& quit = MakeButton("OnQuit", panel);
};

// One change to the sound screen and what the audit should say about it. The name becomes part of
// the test's name, so it must be unique and hold only letters, digits or underscores.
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
  // Turned into a string so that the text is compared rather than the pointer. The first fault
  // named in the message is read only when the check fails, which is when there is one.
  if (std::string(GetParam().fault).empty()) {
    EXPECT_TRUE(faults.empty()) << faults.front();
    return;
  }
  // An assertion that ends the test, because the next line reads the first fault and the list
  // could be empty.
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults.front());
  EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutAuditCases,
    ::testing::Values(
        AuditCase{"Sound", [](LayoutAuditFixture&) {}, ""},
        AuditCase{"AButtonLeftAsMade",
                  [](LayoutAuditFixture& s) {
                    Button& shop = s.MakeButton("OnShop", s.panel);
                    s.Words("Label", shop.gameObject(), "Shop", {0, 0}, {1, 1}, {0, 0});
                  },
                  "Canvas/Panel/OnShop has no layout rectangle"},
        AuditCase{"AHiddenButtonLeftAsMadeIsNotLookedAt",
                  [](LayoutAuditFixture& s) { s.MakeButton("OnShop", s.panel).gameObject().SetActive(false); }, ""},
        AuditCase{"ALabelCutOffByTheRightEdge",
                  [](LayoutAuditFixture& s) { s.Words("Gold", s.panel, "Gold", {1, 0.9f}, {1, 0.9f}, {200, 40}); },
                  "Canvas/Panel/Gold lies off the screen"},
        AuditCase{"WordsTallerThanTheirRectangleOnceWrapped",
                  [](LayoutAuditFixture& s) {
                    // The 32 letters need about 448 pixels in a rectangle 200 wide, so they wrap
                    // to at least three lines, too tall at a 24-pixel font for its height of 40.
                    s.Words("Hint", s.panel, "Drag to look around, tap to fire", {0.5f, 0.8f}, {0.5f, 0.8f},
                            {200, 40});
                  },
                  "Canvas/Panel/Hint's words \"Drag to look around, tap to fire\" take"},
        AuditCase{"ALabelOverTheWordsOfAButton",
                  [](LayoutAuditFixture& s) { s.Words("Title", s.panel, "MISSION", {0.3f, 0.5f}, {0.3f, 0.5f}, {300, 40}); },
                  "Canvas/Panel/Title's words \"MISSION\" are drawn over Canvas/Panel/OnPlay/Label's \"PLAY\""},
        AuditCase{"AnOpaqueCardBetweenTwoLabelsHidesTheOneBehind",
                  [](LayoutAuditFixture& s) {
                    // The card is a later sibling of the panel and covers x from 128 to 640 and y
                    // from 216 to 504: all of the play button and none of the quit button. Its
                    // full alpha is what keeps "PLAY" from being counted under "MISSION".
                    GameObject& card = s.engine.CreateObject("Card", &s.canvas);
                    LayoutAuditFixture::Place(card, {0.1f, 0.3f}, {0.5f, 0.7f}, {0, 0});
                    card.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 1};
                    s.Words("Title", card, "MISSION", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40});
                  },
                  ""},
        AuditCase{"APopupWhoseWordsStandOnTheScreenBehindIt",
                  [](LayoutAuditFixture& s) { s.Popup(); },
                  "Canvas/Popup has no backing panel: the screen behind it shows through it (Canvas/Panel/OnPlay and 3 "
                  "more)"},
        AuditCase{"APopupOnACardOfItsOwn",
                  [](LayoutAuditFixture& s) {
                    GameObject& popup = s.Popup();
                    GameObject& card = s.engine.CreateObject("Card", &popup);
                    // Spans x from 128 to 1152 and y from 216 to 504, enough to cover both buttons
                    // behind the popup.
                    LayoutAuditFixture::Place(card, {0.1f, 0.3f}, {0.9f, 0.7f}, {0, 0});
                    card.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 1};
                    // The question was made before the card and would be drawn beneath it; as the
                    // card's child it is drawn on top.
                    s.engine.SetParent(*s.engine.Find("Question"), &card);
                  },
                  ""},
        AuditCase{"ALabelDrawnInFrontOfAPopup",
                  [](LayoutAuditFixture& s) {
                    // An opaque backing leaves nothing showing through, so the label in front is
                    // the only fault. The label sits at y 340 to 380, between the question and its
                    // answer, and so covers neither.
                    s.Popup().GetComponent<Image>()->color = Color{0, 0, 0, 1};
                    s.Words("Tip", s.canvas, "Reload often", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40});
                  },
                  "Canvas/Tip stands in front of Canvas/Popup"},
        AuditCase{"ANumberWithNothingToSayWhatItCounts",
                  [](LayoutAuditFixture& s) { s.Words("Gold", s.panel, "500", {0.1f, 0.9f}, {0.1f, 0.9f}, {100, 40}); },
                  "Canvas/Panel/Gold shows the number \"500\" with no caption beside it"},
        AuditCase{"ANumberAfterItsCaption",
                  [](LayoutAuditFixture& s) {
                    s.Words("Gold", s.panel, "500", {0.1f, 0.9f}, {0.1f, 0.9f}, {100, 40});
                    // The caption's box ends near x 86 and the number's begins at 78, so the two
                    // stand side by side on one row.
                    s.Words("GoldCaption", s.panel, "Gold", {0.04f, 0.9f}, {0.04f, 0.9f}, {70, 40});
                  },
                  ""},
        AuditCase{"AButtonWithNoWords",
                  [](LayoutAuditFixture& s) {
                    LayoutAuditFixture::Place(s.MakeButton("OnShop", s.panel).gameObject(), {0.5f, 0.2f}, {0.5f, 0.2f},
                                              {200, 60});
                  },
                  "Canvas/Panel/OnShop is a button with no words on it"},
        AuditCase{"ABarAsLongAsItsValuesShareOfItsScale",
                  [](LayoutAuditFixture& s) { s.Bar("Damage", 0.85f, 0.05f, {"Damage", "150", "of 3000"}); }, ""},
        AuditCase{"ABarLongerThanItsValuesShare",
                  [](LayoutAuditFixture& s) { s.Bar("Damage", 0.85f, 0.5f, {"Damage", "150", "of 3000"}); },
                  "Canvas/Panel/Damage is filled to 50% but reads 150 of 3000 (5%)"},
        AuditCase{"ABarReadAsValueOverScale", [](LayoutAuditFixture& s) { s.Bar("Ammo", 0.85f, 0.25f, {"Ammo", "6 / 24"}); },
                  ""},
        AuditCase{"ABarWithNoValueBesideIt",
                  [](LayoutAuditFixture& s) { s.Bar("Mobility", 0.85f, 1, {"Mobility"}); },
                  "Canvas/Panel/Mobility is a bar with no value beside it"},
        AuditCase{"TwoBarsWithNoScaleWhoseLengthsDisagreeWithTheirValues",
                  [](LayoutAuditFixture& s) {
                    // With no scale given, the bars are held against each other: 150 at 5% implies
                    // a full bar of 3000, while 55 at 46% implies about 120.
                    s.Bar("Damage", 0.85f, 0.05f, {"Damage", "150"});
                    s.Bar("Range", 0.75f, 0.46f, {"Range", "55"});
                  },
                  "Canvas/Panel/Damage and Canvas/Panel/Range read 150 and 55 but are filled to 5% and 46%"},
        AuditCase{"TwoBarsWithNoScaleInProportionToTheirValues",
                  [](LayoutAuditFixture& s) {
                    // Both bars imply the same full length: 150 / 0.6 and 55 / 0.22 are each 250.
                    s.Bar("Damage", 0.85f, 0.6f, {"Damage", "150"});
                    s.Bar("Range", 0.75f, 0.22f, {"Range", "55"});
                  },
                  ""},
        AuditCase{"ABackdropReachingPastTheScreen",
                  [](LayoutAuditFixture& s) {
                    GameObject& backdrop = s.engine.CreateObject("Backdrop", &s.canvas);
                    // Centred on the bottom right corner, it spans x from -220 to 2780 and so
                    // covers the screen while running past its edges. It holds no words and no
                    // button, so nothing to read or tap is cut off.
                    LayoutAuditFixture::Place(backdrop, {1, 0}, {1, 0}, {3000, 3000});
                    backdrop.AddComponent<Image>();
                  },
                  ""},
        AuditCase{"TwoButtonsOverlapping",
                  [](LayoutAuditFixture& s) {
                    // Moves the quit button to x 348 to 548, which overlaps the play button by 136
                    // pixels. The labels shift by 64 pixels while each word takes about 56, so the
                    // words stay apart and only the buttons are at fault.
                    LayoutAuditFixture::Place(s.quit.gameObject(), {0.35f, 0.5f}, {0.35f, 0.5f}, {200, 60});
                  },
                  "Canvas/Panel/OnPlay and Canvas/Panel/OnQuit overlap"},
        AuditCase{"ALockOverTheButtonItLocks",
                  [](LayoutAuditFixture& s) {
                    // Made as a child of the button it covers, unlike the overlapping siblings in
                    // the case above.
                    Button& lock = s.MakeButton("Lock", s.play.gameObject());
                    LayoutAuditFixture::Place(lock.gameObject(), {0, 0}, {1, 1}, {0, 0});
                    lock.gameObject().AddComponent<Image>();  // a button's plain image is drawn solid
                    s.Words("Label", lock.gameObject(), "LOCKED", {0, 0}, {1, 1}, {0, 0});
                  },
                  ""},
        AuditCase{"AnOverlappingButtonThatCannotBeTappedNow",
                  [](LayoutAuditFixture& s) {
                    LayoutAuditFixture::Place(s.quit.gameObject(), {0.35f, 0.5f}, {0.35f, 0.5f}, {200, 60});
                    // The same overlap as in the earlier case, but only one of the two buttons now
                    // answers a tap.
                    s.quit.interactable = false;
                  },
                  ""},
        AuditCase{"AButtonInFrontOfAPopupOverIt",
                  [](LayoutAuditFixture& s) {
                    GameObject& popup = s.engine.CreateObject("Popup", &s.panel);
                    LayoutAuditFixture::Place(popup, {0, 0}, {1, 1}, {0, 0});
                    popup.AddComponent<Image>().blocksPresses = true;
                    // Made after the popup under the same parent, so it is in front and still
                    // takes taps although the popup blocks those behind it.
                    Button& back = s.MakeButton("OnBack", s.panel);
                    LayoutAuditFixture::Place(back.gameObject(), {0.1f, 0.9f}, {0.1f, 0.9f}, {150, 50});
                    s.Words("Label", back.gameObject(), "Back", {0, 0}, {1, 1}, {0, 0});
                  },
                  "Canvas/Panel/OnBack can be tapped through Canvas/Panel/Popup"}),
    [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

// At the reference size, at a larger one of its shape, on a wide phone, on a 4:3 tablet and on a
// phone held upright.
TEST(LayoutAuditTest, EveryScreenThePicturesShowReadsAndTapsAsItShould) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2340, 1080},
                                      std::pair{1024, 768}, std::pair{1080, 2340}}) {
    const auto faults = AuditEveryShot(width, height);
    // Without this check a run that reached no shot would pass, since the loop below would have
    // nothing to report.
    EXPECT_FALSE(faults.empty());
    for (const auto& [shot, list] : faults)
      for (const std::string& fault : list) ADD_FAILURE() << shot << " at " << width << "x" << height << ": " << fault;
  }
}

}  // namespace
}  // namespace ms
