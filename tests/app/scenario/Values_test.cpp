/*
 * Checks two helpers of the scenario language: comparing a number with a wanted one, and turning a
 * rotation back into Euler angles. The comparison runs a table of rows, and a failing row prints
 * in the operator's own text. The angle test builds a quaternion from known degrees and compares
 * what comes back.
 */
#include "app/scenario/Values.h"

#include <gtest/gtest.h>

#include <limits>

namespace ms::scenario {
namespace {

TEST(CompareNumbers, FiniteValuesWithinToleranceAndNonFiniteAsIeeeSays) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double actual;
    CompareOp op;
    double wanted;
    bool holds;
  };
  // Widened to double, 0.35f is about 0.34999999, so a plain comparison would call it less than
  // 0.35; the tolerance makes it equal and therefore not less.
  const Case cases[] = {
      {0.35f, CompareOp::Equal, 0.35, true},   // a float stored in 32 bits
      {0.35f, CompareOp::Less, 0.35, false},
      {1.0, CompareOp::Less, 1.1, true},
      {inf, CompareOp::Equal, 5, false},
      {inf, CompareOp::Equal, 1e308, false},
      {inf, CompareOp::Equal, inf, true},
      {inf, CompareOp::NotEqual, 5, true},
      {inf, CompareOp::Greater, 1e308, true},
      {-inf, CompareOp::GreaterEqual, 0, false},
      {nan, CompareOp::Equal, nan, false},
      {nan, CompareOp::NotEqual, 0, true},
      {nan, CompareOp::LessEqual, 0, false},
      {nan, CompareOp::GreaterEqual, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareNumbers(c.actual, c.op, c.wanted), c.holds)
        << c.actual << ' ' << CompareOpText(c.op) << ' ' << c.wanted;
}

TEST(EulerDegrees, TurnsBackTheAnglesARotationWasMadeFrom) {
  const Vector3 angles[] = {{0, 0, 0}, {10, 20, 30}, {-45, 170, -90}, {0, -90, 0}, {80, 0, 15}};
  for (const Vector3& a : angles) {
    const Vector3 back = EulerDegrees(Quaternion::Euler(a.x, a.y, a.z));
    EXPECT_NEAR(back.x, a.x, 1e-3) << a.x << ' ' << a.y << ' ' << a.z;
    EXPECT_NEAR(back.y, a.y, 1e-3) << a.x << ' ' << a.y << ' ' << a.z;
    EXPECT_NEAR(back.z, a.z, 1e-3) << a.x << ' ' << a.y << ' ' << a.z;
  }
  // At a pitch of 90 yaw and roll turn about the same axis, so the split between them is a
  // convention.
  const Vector3 down = EulerDegrees(Quaternion::Euler(90, 30, 0));
  EXPECT_NEAR(down.x, 90, 0.05);  // float precision is thin at the pole
  EXPECT_NEAR(down.y, 30, 0.05) << "straight down, the turn is yaw";
}

}  // namespace
}  // namespace ms::scenario
