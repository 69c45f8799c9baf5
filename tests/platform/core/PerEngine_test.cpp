#include "platform/core/PerEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// A manager that registers itself as its engine's `instance`, and a flag shared by a run.
class Manager final : public Component {
 public:
  static PerEngine<Ref<Manager>> instance;
  static PerEngine<int> starts;
  static PerEngine<std::string> label;
  void Awake() override { instance = this; }
  void Start() override { starts += 1; }
};
PerEngine<Ref<Manager>> Manager::instance;
PerEngine<int> Manager::starts{10};
PerEngine<std::string> Manager::label{"unset"};

TEST(PerEngine, EachEngineKeepsItsOwnValueFromTheInitialOne) {
  Engine first{WithHeadlessHost()};
  Manager& one = first.CreateObject("Manager").AddComponent<Manager>();
  first.Step();
  Manager::label = "first";

  Engine second{WithHeadlessHost()};
  EXPECT_EQ(Manager::instance.get(), nullptr) << "a new engine starts without the other's instance";
  EXPECT_EQ(Manager::starts, 10) << "and from the field's initial value";
  EXPECT_EQ(Manager::label.value(), "unset");
  Manager& two = second.CreateObject("Manager").AddComponent<Manager>();
  second.Step();
  second.Step();
  EXPECT_EQ(Manager::instance.get(), &two);
  EXPECT_EQ(Manager::starts, 11);

  first.Step();  // the engine that runs is the one whose values the fields hold
  EXPECT_EQ(Manager::instance.get(), &one);
  EXPECT_EQ(Manager::starts, 11);
  EXPECT_EQ(Manager::label.value(), "first");

  second.Enter();  // between frames, as a test that reaches into the other engine
  EXPECT_EQ(Manager::instance.get(), &two);
  EXPECT_EQ(Manager::label.value(), "unset");
  second.Destroy(&two.gameObject());
  second.Step();
  EXPECT_FALSE(Manager::instance) << "an instance reads null once its object is gone";
  first.Enter();
  EXPECT_TRUE(Manager::instance);
}

TEST(PerEngine, WhenTheRunningEngineGoesTheNewestOtherTakesItsPlace) {
  Engine older{WithHeadlessHost()};
  older.CreateObject("Manager").AddComponent<Manager>();
  older.Step();
  {
    Engine newer{WithHeadlessHost()};
    newer.Step();
    EXPECT_EQ(Manager::instance.get(), nullptr);
  }
  EXPECT_TRUE(Manager::instance) << "the older engine's values are back";
  EXPECT_EQ(Manager::starts, 11);
}

}  // namespace
}  // namespace ms
