#include "economy/MenuHooks.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(MenuHooksTest, AFilledHookGetsItsArgumentsAndANewEngineEmptiesEveryHook) {
  auto engine = std::make_unique<Engine>(WithHeadlessHost());
  MenuHooks::Run(MenuHooks::Current().giveCoins, 5);  // nothing filled: nothing happens
  int paid = 0;
  MenuHooks::Current().giveCoins = [&](int amount) { paid += amount; };
  MenuHooks::Run(MenuHooks::Current().giveCoins, 6000);
  EXPECT_EQ(paid, 6000);

  engine = std::make_unique<Engine>(WithHeadlessHost());
  EXPECT_FALSE(MenuHooks::Current().giveCoins);
  MenuHooks::Run(MenuHooks::Current().giveCoins, 6000);
  EXPECT_EQ(paid, 6000);
}

}  // namespace
}  // namespace ms
