#include "kits/Minimap.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(Minimap, HangsAboveThePlayerAndFindsItAgainOnRequest) {
  Engine engine{WithHeadlessHost()};
  GameObject& first = engine.CreateObject("Player");
  first.SetTag("Player");
  first.transform().localPosition = {5, 1, 7};
  first.transform().localRotation = Quaternion::Euler(0, 90, 0);
  Minimap& map = engine.CreateObject("MiniMapCamera").AddComponent<Minimap>();
  map.height = 50;
  engine.Step();
  ASSERT_EQ(map.target.get(), &first);
  EXPECT_EQ(map.transform().position(), (Vector3{5, 51, 7}));
  // Looking straight down, with the top of the map where the player faces.
  EXPECT_NEAR(map.transform().forward().y, -1, 1e-5f);
  EXPECT_NEAR(map.transform().up().x, 1, 1e-5f);

  // The mission shows another player set-up: the map keeps the old one until asked.
  first.SetActive(false);
  GameObject& second = engine.CreateObject("PlayerMain2");
  second.SetTag("Player");
  second.transform().localPosition = {-3, 0, 2};
  engine.Step();
  EXPECT_EQ(map.target.get(), &first);
  map.FindTarget();
  engine.Step();
  EXPECT_EQ(map.target.get(), &second);
  EXPECT_EQ(map.transform().position(), (Vector3{-3, 50, 2}));
}

}  // namespace
}  // namespace ms
