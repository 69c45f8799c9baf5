/*
 * Tests where ScreenLayout puts widgets and whether PressAt agrees with it. The fixture builds a
 * canvas and a full-screen panel, and the tests add buttons whose rectangles keep their default
 * values. A rectangle's centre then serves as the tap point, and each pressed button adds its name
 * to a list owned by the test.
 */
#include "app/ScreenLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PointerPress.h"
#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// A 1280 by 720 screen with one canvas holding a full-screen panel of unplaced buttons.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  ScreenLayoutTest() {
    engine.screen().SetResolution(1280, 720);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
  }
  // The listener keeps a reference to `pressed`, so that list must be alive whenever a button is
  // pressed; the name is copied.
  Button& AddButton(const std::string& name, std::vector<std::string>& pressed) {
    GameObject& object = engine.CreateObject(name, &panel);
    object.AddComponent<RectTransform>();
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(name, [&pressed, name] { pressed.push_back(name); });
    return button;
  }

  // The engine comes first because the two references below are filled by calls on it, the canvas
  // before the panel it holds.
  Engine engine{WithHeadlessHost()};
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Panel", &canvas);
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 10 and 10
// to 20 are separate.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

TEST_F(ScreenLayoutTest, UnplacedWidgetsGetSeparateCellsOnScreenAndPlacedOnesKeepTheirRectangle) {
  std::vector<std::string> pressed;
  std::vector<GameObject*> buttons;
  for (int i = 0; i < 7; ++i) buttons.push_back(&AddButton("B" + std::to_string(i), pressed).gameObject());
  GameObject& placed = engine.CreateObject("Placed", &panel);
  RectTransform& rect = placed.AddComponent<RectTransform>();
  rect.anchoredPosition = {-500, -300};
  rect.sizeDelta = {80, 40};

  const ScreenLayout layout(engine);
  const UiRect screen{0, 0, 1280, 720};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const UiRect r = layout.RectOf(*buttons[i]);
    // Two opposite corners are enough, since the rectangle's sides run parallel to the screen's.
    EXPECT_TRUE(screen.Contains({r.xMin, r.yMin}) && screen.Contains({r.xMax, r.yMax})) << buttons[i]->name();
    EXPECT_GT(r.xMax - r.xMin, 100) << buttons[i]->name();
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, layout.RectOf(*buttons[j]))) << i << " and " << j;
  }
  const UiRect own = layout.RectOf(placed);
  // The centre is at 640 - 500 = 140 and 360 - 300 = 60. Half the size, 40 by 20, gives 100 to 180
  // across and 40 to 80 in height.
  EXPECT_FLOAT_EQ(own.xMin, 640 - 500 - 40);
  EXPECT_FLOAT_EQ(own.yMax, 360 - 300 + 20);
}

TEST_F(ScreenLayoutTest, AClickPressesTheButtonDrawnThereOnlyWhenThePressRuleLetsItThrough) {
  std::vector<std::string> pressed;
  AddButton("First", pressed);
  Button& second = AddButton("Second", pressed);
  // Taken once, before anything is disabled, scaled or covered, so the later taps hit the same
  // point and only the changed state can alter the result.
  const Vector2 onSecond = ScreenLayout(engine).RectOf(second.gameObject()).center();

  EXPECT_TRUE(PressAt(engine, onSecond));
  EXPECT_EQ(pressed, std::vector<std::string>{"Second"});

  second.interactable = false;
  EXPECT_FALSE(PressAt(engine, onSecond));
  second.interactable = true;
  // Scaled away to nothing by its canvas (a pop-in's start) it is not drawn, and not there to tap.
  canvas.transform().localScale = Vector3{0, 0, 0};
  EXPECT_FALSE(PressAt(engine, onSecond));
  canvas.transform().localScale = Vector3::One();
  // A cover in front of the buttons takes the tap, as it does for `press`.
  GameObject& cover = engine.CreateObject("Cover", &canvas);
  RectTransform& rect = cover.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  cover.AddComponent<Image>().blocksPresses = true;
  EXPECT_FALSE(PressAt(engine, onSecond));
  EXPECT_FALSE(PressAt(engine, {5, 5}));
  // Still the one press from the start: none of the refused taps reached a listener.
  EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
}  // namespace ms
