/*
 * Checks whether a tap on a widget gets through to it, and where UI rectangles land on the screen.
 * The fixture builds small canvases in a headless engine; its tests change one condition at a time
 * and ask CheckPress for its verdict or, through Why, for the exact wording of its refusal.
 * Creation order matters, since a panel created later in the same canvas lies in front. The UiRect
 * tests at the end build their own engines and compare screen coordinates.
 */
#include "platform/ui/PressRule.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/SimulatedAdNetwork.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// Two canvases: a menu with a button, and a popup canvas in front of it.
class PressRuleTest : public ::testing::Test {
 protected:
  // Inside the fixture this helper's name hides the component type, so the component has to be
  // written ms::Canvas here and in the tests.
  GameObject& Canvas(const std::string& name, int order) {
    GameObject& object = engine.CreateObject(name);
    object.AddComponent<RectTransform>();
    object.AddComponent<ms::Canvas>().sortingOrder = order;
    return object;
  }
  // Leaves the rectangle at its defaults, a 100 by 100 box centred in the parent; the overlap test
  // below relies on that size.
  GameObject& Ui(const std::string& name, GameObject& parent) {
    GameObject& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
  }
  // A full-screen panel that stops taps.
  GameObject& Cover(const std::string& name, GameObject& parent) {
    GameObject& object = Ui(name, parent);
    RectTransform& rect = *object.GetComponent<RectTransform>();
    // Anchors on the parent's opposite corners with no extra size make the panel exactly as large
    // as its parent, which for a direct child of a canvas is the whole screen.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    object.AddComponent<Image>().blocksPresses = true;
    return object;
  }
  GameObject& ButtonOn(const std::string& name, GameObject& parent) {
    GameObject& object = Ui(name, parent);
    object.AddComponent<Button>();
    return object;
  }
  std::string Why(const GameObject& object) { return CheckPress(engine, object).reason; }

  Engine engine{WithHeadlessHost()};
};

// The canvases sort at 0, 10 and -5, so Popup lies in front of OnPlay and Shade behind it. Shade
// stays active throughout, so each successful press on OnPlay also shows that lower canvases are
// ignored.
TEST_F(PressRuleTest, CoversInFrontBlockAndCoversBehindOrHoldingTheButtonDoNot) {
  GameObject& menu = Canvas("Menu", 0);
  GameObject& play = ButtonOn("OnPlay", menu);
  GameObject& popups = Canvas("Popups", 10);
  GameObject& popup = Cover("Popup", popups);
  GameObject& close = ButtonOn("OnClose", popup);
  GameObject& backdrop = Canvas("Backdrop", -5);
  Cover("Shade", backdrop);

  EXPECT_EQ(Why(play), "Menu/OnPlay is covered by Popups/Popup");
  EXPECT_TRUE(CheckPress(engine, close).reaches) << "a panel never blocks the buttons it holds";
  popup.SetActive(false);
  EXPECT_TRUE(CheckPress(engine, play).reaches) << "a hidden cover, and one on a canvas behind, let taps through";
  popup.SetActive(true);
  popups.GetComponent<ms::Canvas>()->SetEnabled(false);
  EXPECT_TRUE(CheckPress(engine, play).reaches) << "a cover on a disabled canvas is not drawn";
}

// Both panels share the button's canvas, so sorting order cannot separate them and sibling order
// decides: LoadingCover was created before OnPlay, LoadingAd_Panel after it.
TEST_F(PressRuleTest, WithinOneCanvasOnlyLaterPanelsBlock) {
  GameObject& canvas = Canvas("Menu", 0);
  Cover("LoadingCover", canvas);
  GameObject& play = ButtonOn("OnPlay", canvas);
  EXPECT_TRUE(CheckPress(engine, play).reaches) << "a cover drawn before the button lies behind it";
  Cover("LoadingAd_Panel", canvas);
  EXPECT_EQ(Why(play), "Menu/OnPlay is covered by Menu/LoadingAd_Panel");
}

TEST_F(PressRuleTest, ACoverBlocksOnlyWhereTheTapLands) {
  GameObject& canvas = Canvas("Menu", 0);
  GameObject& play = ButtonOn("OnPlay", canvas);
  GameObject& corner = Ui("Corner", canvas);
  corner.AddComponent<Image>().blocksPresses = true;
  corner.GetComponent<RectTransform>()->anchoredPosition = {400, 400};
  EXPECT_TRUE(CheckPress(engine, play).reaches);
  // A 100 by 100 box at (30, -30) spans -20 to 80 across and -80 to 20 upwards, so it contains the
  // button's centre at (0, 0). At (400, 400) it began at 350 and missed.
  corner.GetComponent<RectTransform>()->anchoredPosition = {30, -30};
  EXPECT_EQ(Why(play), "Menu/OnPlay is covered by Menu/Corner") << "the centre of the button is under it";
  corner.GetComponent<Image>()->blocksPresses = false;
  EXPECT_TRUE(CheckPress(engine, play).reaches) << "a plain image lets taps through";
  // A panel parked beside the screen before it slides in cannot be tapped yet.
  play.GetComponent<RectTransform>()->anchoredPosition = {static_cast<float>(engine.screen().width), 0};
  // The button is anchored to the middle, so moving it by a full screen width puts its centre half
  // a screen beyond the right edge.
  EXPECT_EQ(Why(play), "Menu/OnPlay lies off the screen");
}

// The panel and the button are restored before the next obstacle is set up, because CheckPress
// gives one reason and an earlier obstacle could hide the one under test.
TEST_F(PressRuleTest, TheWidgetItselfMustBeUsable) {
  GameObject& canvas = Canvas("Menu", 0);
  GameObject& panel = Ui("Panel", canvas);
  GameObject& play = ButtonOn("OnPlay", panel);
  GameObject& label = Ui("Label", canvas);

  panel.SetActive(false);
  EXPECT_EQ(Why(play), "Menu/Panel/OnPlay is not active in the hierarchy: its ancestor Panel is hidden");
  panel.SetActive(true);
  play.GetComponent<Button>()->interactable = false;
  EXPECT_EQ(Why(play), "Menu/Panel/OnPlay is not interactable");
  play.GetComponent<Button>()->interactable = true;
  canvas.GetComponent<ms::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Why(play), "the canvas of Menu is disabled");
  // The canvas is still disabled here, yet the reason given is the missing widget, so that check
  // takes precedence over the one on the canvas.
  EXPECT_EQ(Why(label), "Menu/Label has no Button, Toggle or Slider");
}

TEST_F(PressRuleTest, NoPlayersTapReachesTheGameWhileAFullScreenAdShows) {
  // The cast is unchecked and holds only while the headless host supplies a SimulatedAdNetwork.
  auto& network = static_cast<SimulatedAdNetwork&>(engine.ads());
  SimulatedAdSettings settings;
  settings.latencySeconds = 0;
  settings.showSeconds = 2;
  network.SetSettings(settings);
  GameObject& play = ButtonOn("OnPlay", Canvas("Menu", 0));
  const auto ad = network.CreateInterstitial("unit");
  ad->LoadAd({});
  engine.Step();
  ad->Show();
  EXPECT_EQ(CheckPlayerTap(engine, play).reason, "a full-screen ad is showing and takes every tap");
  EXPECT_TRUE(CheckPress(engine, play).reaches) << "the scene's own rule does not look at the ad";
  engine.RunSeconds(2.1);
  EXPECT_TRUE(CheckPlayerTap(engine, play).reaches) << "the ad has closed";
}

TEST(UiRect, StretchedPanelsFillTheirParentAndOffsetsScaleWithTheCanvas) {
  Engine engine{WithHeadlessHost()};
  engine.screen().SetResolution(2560, 1440);
  GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1280, 720};
  GameObject& child = engine.CreateObject("Button", &root);
  RectTransform& rect = child.AddComponent<RectTransform>();
  rect.anchoredPosition = {10, 20};
  const UiRect r = ScreenRectOf(engine, child);
  // The scale is 2560 / 1280 = 2. The centre (1280, 720) moves by (20, 40) and the half size of 50
  // becomes 100, giving a left edge of 1200 and a top of 860.
  EXPECT_FLOAT_EQ(r.xMin, 1280 + 20 - 100);
  EXPECT_FLOAT_EQ(r.yMax, 720 + 40 + 100);
  EXPECT_FLOAT_EQ(ScreenRectOf(engine, root).xMax, 2560);
}

// A HUD canvas kept under a plain scene object covers the screen with its own scale, wherever
// that object stands; a canvas inside it is part of it.
TEST(UiRect, ACanvasUnderAPlainObjectIsStillTheScreensCanvas) {
  Engine engine{WithHeadlessHost()};
  engine.screen().SetResolution(2560, 1440);
  GameObject& holder = engine.CreateObject("HudSystem");
  holder.transform().localPosition = {300, 300, 0};
  GameObject& hud = engine.CreateObject("HudCanvas", &holder);
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>();
  CanvasScaler& scaler = hud.AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1280, 720};
  GameObject& inner = engine.CreateObject("Inner", &hud);
  inner.AddComponent<RectTransform>();
  // This canvas has no scaler of its own; the label's expected position needs the scale of 2 from
  // HudCanvas.
  inner.AddComponent<Canvas>();
  GameObject& label = engine.CreateObject("ammo", &inner);
  label.AddComponent<RectTransform>().anchoredPosition = {10, 20};

  EXPECT_EQ(RootCanvasOf(label), &hud);
  // A canvas below the object does not count, only one at or above it.
  EXPECT_EQ(RootCanvasOf(holder), nullptr);
  const UiRect screen = ScreenRectOf(engine, hud);
  EXPECT_FLOAT_EQ(screen.xMin, 0);
  EXPECT_FLOAT_EQ(screen.yMax, 1440);
  // Placed from the middle of the screen at the HUD's scale, as if the HUD were a root object.
  const UiRect r = ScreenRectOf(engine, label);
  EXPECT_FLOAT_EQ(r.xMin, 1280 + 20 - 100);
  EXPECT_FLOAT_EQ(r.yMax, 720 + 40 + 100);
}

}  // namespace
}  // namespace ms
