/*
 * Checks when buttons, sliders and toggles call their listeners. Each test records the calls and
 * compares them with a sequence in which some steps must stay silent: blocked presses, unchanged
 * values and the WithoutNotify setters.
 */
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A component rather than a plain lambda, so that the handler's target can be destroyed while the
// button still lists it.
class Counter final : public Component {
 public:
  int clicks = 0;
  void Click() { ++clicks; }
};

TEST(Button, PressRunsHandlersOnlyWhenAPlayerCouldTapIt) {
  Engine engine{WithHeadlessHost()};
  GameObject& panel = engine.CreateObject("Panel");
  GameObject& object = engine.CreateObject("OnPlay", &panel);
  Button& button = object.AddComponent<Button>();
  Counter& counter = engine.CreateObject("Counter").AddComponent<Counter>();
  button.onClick.AddListener("Counter.Click", BindHandler(&counter, &Counter::Click));

  EXPECT_TRUE(button.Press());
  button.interactable = false;
  EXPECT_FALSE(button.Press());
  button.interactable = true;
  panel.SetActive(false);
  EXPECT_FALSE(button.Press()) << "a button under a hidden panel cannot be tapped";
  panel.SetActive(true);
  // Of the three presses only the first got through; the two refused ones must not have run the
  // handler.
  EXPECT_EQ(counter.clicks, 1);

  engine.Destroy(&counter.gameObject());
  // Destroy only marks the object, so without this call the counter would still be alive for the
  // next press.
  engine.ApplyPendingDestroys();
  EXPECT_TRUE(button.Press()) << "a handler whose target is gone does nothing";
}

TEST(Slider, ClampsAndNotifiesOnlyOnChange) {
  Engine engine{WithHeadlessHost()};
  Slider& slider = engine.CreateObject("slider").AddComponent<Slider>();
  std::vector<float> heard;
  slider.onValueChanged.AddListener("probe", [&](float v) { heard.push_back(v); });
  slider.SetValue(0.35f);
  slider.SetValue(0.35f);
  slider.SetValue(7);
  slider.SetValueWithoutNotify(0.5f);
  // The repeated 0.35 is no change, 7 is clamped to 1 before it is reported, and 0.5 is set
  // silently.
  EXPECT_EQ(heard, (std::vector<float>{0.35f, 1.0f}));
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST(Toggle, NotifiesOnChange) {
  Engine engine{WithHeadlessHost()};
  Toggle& toggle = engine.CreateObject("autoFire").AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener("probe", [&](bool v) { heard.push_back(v); });
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  toggle.SetIsOnWithoutNotify(true);
  // A toggle starts switched on, so SetIsOn(true) changes nothing and only the switch to false is
  // heard.
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_TRUE(toggle.isOn());
}

}  // namespace
}  // namespace ms
