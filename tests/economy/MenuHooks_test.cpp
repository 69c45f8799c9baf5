/*
 * Checks that a menu hook passes its argument on, that running an empty hook does nothing, and
 * that hooks are kept per engine.
 */
#include "economy/MenuHooks.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(MenuHooksTest, AFilledHookGetsItsArgumentsAndEachEngineHasItsOwn) {
  Engine engine{WithHeadlessHost()};
  MenuHooks::Run(MenuHooks::Of(engine).giveCoins, 5);  // nothing filled: nothing happens
  int paid = 0;
  MenuHooks::Of(engine).giveCoins = [&](int amount) { paid += amount; };
  MenuHooks::Run(MenuHooks::Of(engine).giveCoins, 6000);
  EXPECT_EQ(paid, 6000);

  Engine other{WithHeadlessHost()};
  EXPECT_FALSE(MenuHooks::Of(other).giveCoins);
  MenuHooks::Run(MenuHooks::Of(other).giveCoins, 6000);
  // Were the hooks shared between engines, the second payment would have brought this to 12000.
  EXPECT_EQ(paid, 6000);
  EXPECT_TRUE(MenuHooks::Of(engine).giveCoins) << "a second engine leaves the first one's hooks";
}

}  // namespace
}  // namespace ms
