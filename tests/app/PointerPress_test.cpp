#include "app/PointerPress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

// A 1280 by 720 screen with one canvas holding a full-screen panel; buttons are placed on it.
class PointerPressTest : public ::testing::Test {
 protected:
  PointerPressTest() {
    engine.screen().SetResolution(1280, 720);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Fill(panel.AddComponent<RectTransform>());
  }
  static void Fill(RectTransform& rect) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
  }
  // A 200 by 60 button centred at `anchor` of the panel.
  Button& AddButton(const std::string& name, Vector2 anchor) {
    GameObject& object = engine.CreateObject(name, &panel);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = {200, 60};
    Button& button = object.AddComponent<Button>();
    button.onClick.AddListener(name, [this, name] { pressed.push_back(name); });
    return button;
  }

  Engine engine{WithHeadlessHost()};
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& panel = engine.CreateObject("Panel", &canvas);
  std::vector<std::string> pressed;
};

TEST_F(PointerPressTest, AClickPressesTheButtonDrawnThereOnlyWhenThePressRuleLetsItThrough) {
  AddButton("First", {0.3f, 0.5f});
  Button& second = AddButton("Second", {0.7f, 0.5f});
  const Vector2 onSecond = ScreenRectOf(engine, second.gameObject()).center();

  EXPECT_TRUE(PressAt(engine, onSecond));
  EXPECT_EQ(pressed, std::vector<std::string>{"Second"});
  EXPECT_FALSE(PressAt(engine, {640, 360})) << "between the buttons";
  // Scaled away to nothing by its canvas (a pop-in's start) it is not drawn, and not there to tap.
  canvas.transform().localScale = Vector3{0, 0, 0};
  EXPECT_FALSE(PressAt(engine, onSecond));
  canvas.transform().localScale = Vector3::One();

  second.interactable = false;
  EXPECT_FALSE(PressAt(engine, onSecond));
  second.interactable = true;
  // A cover in front of the buttons takes the tap, as it does for `press`.
  GameObject& cover = engine.CreateObject("Cover", &canvas);
  Fill(cover.AddComponent<RectTransform>());
  cover.AddComponent<Image>().blocksPresses = true;
  EXPECT_FALSE(PressAt(engine, onSecond));
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(PointerPressTest, OfTwoButtonsUnderTheClickTheOneDrawnInFrontIsPressed) {
  AddButton("Behind", {0.5f, 0.5f});
  AddButton("InFront", {0.55f, 0.5f});
  EXPECT_TRUE(PressAt(engine, {680, 360}));
  EXPECT_TRUE(PressAt(engine, {560, 360}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"InFront", "Behind"}));
}

}  // namespace
}  // namespace ms
