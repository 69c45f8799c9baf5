/*
 * Checks that touch axes hold what was last set, read zero before that and after a reset, and are
 * kept per engine.
 */
#include "kits/TouchAxes.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(TouchAxes, AxesReadZeroUntilSetAndEachEngineHasItsOwn) {
  Engine engine{WithHeadlessHost()};
  EXPECT_EQ(TouchAxes::GetAxis(engine, "Mouse X"), 0);
  TouchAxes::SetAxis(engine, "Mouse X", 0.5f);
  TouchAxes::SetAxis(engine, "Vertical", -1);
  EXPECT_EQ(TouchAxes::GetAxis(engine, "Mouse X"), 0.5f);
  EXPECT_EQ(TouchAxes::GetAxis(engine, "Vertical"), -1);
  EXPECT_EQ(TouchAxes::GetAxis(engine, "Mouse Y"), 0);
  // Created while the first engine still holds 0.5, so shared values would show up here as
  // something other than 0.
  Engine next{WithHeadlessHost()};
  EXPECT_EQ(TouchAxes::GetAxis(next, "Mouse X"), 0);
  EXPECT_EQ(TouchAxes::GetAxis(engine, "Mouse X"), 0.5f);
  TouchAxes::ResetAll(engine);
  EXPECT_EQ(TouchAxes::GetAxis(engine, "Vertical"), 0);
}

}  // namespace
}  // namespace ms
