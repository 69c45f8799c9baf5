/*
 * Checks the named input axes, which are static state shared by whoever calls TouchAxes and are
 * reset by building an Engine.
 */
#include "kits/TouchAxes.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

TEST(TouchAxes, AxesReadZeroUntilSetAndANewEngineClearsThem) {
  Engine engine{WithHeadlessHost()};
  EXPECT_EQ(TouchAxes::GetAxis("Mouse X"), 0);
  TouchAxes::SetAxis("Mouse X", 0.5f);
  TouchAxes::SetAxis("Vertical", -1);
  EXPECT_EQ(TouchAxes::GetAxis("Mouse X"), 0.5f);
  EXPECT_EQ(TouchAxes::GetAxis("Vertical"), -1);
  EXPECT_EQ(TouchAxes::GetAxis("Mouse Y"), 0);
  // The first engine is still alive here, so the reset comes with the new one's construction.
  Engine next{WithHeadlessHost()};
  EXPECT_EQ(TouchAxes::GetAxis("Mouse X"), 0);
}

}  // namespace
}  // namespace ms
