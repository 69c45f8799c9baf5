/*
 * Reads numbers and operators strictly, returning nothing unless the whole text fits, and compares
 * numbers with a small tolerance. CompareNumbers builds all six operators on NearlyEqual, so they
 * cannot contradict each other about values that are almost the same. The last two functions turn
 * rotations and colours into the forms that scenarios write.
 */
#include "app/scenario/Values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace ms::scenario {

namespace {
constexpr double kRelativeTolerance = 1e-5;
}  // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must end exactly at the end of the text: "12x" stops early, and "3000000000" sets ec
  // because it does not fit 32 bits.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", so the finite check has to turn them away.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
  if (text == "==") return CompareOp::Equal;
  if (text == "!=") return CompareOp::NotEqual;
  if (text == "<") return CompareOp::Less;
  if (text == "<=") return CompareOp::LessEqual;
  if (text == ">") return CompareOp::Greater;
  if (text == ">=") return CompareOp::GreaterEqual;
  return std::nullopt;
}

std::string_view CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
  }
  return "==";
}

bool NearlyEqual(double a, double b) {
  // The tolerance is for finite values: it would make infinity equal to every number. Otherwise
  // as IEEE says: infinity equals only itself, NaN nothing.
  if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
  // Relative to the larger magnitude: 100 and 100.0005 are equal, as 0.0005 is below 0.001.
  // Against zero nothing but zero itself is equal, since the allowance shrinks with the value.
  return std::abs(a - b) <= kRelativeTolerance * std::max(std::abs(a), std::abs(b));
}

bool CompareNumbers(double actual, CompareOp op, double wanted) {
  const bool equal = NearlyEqual(actual, wanted);
  switch (op) {
    case CompareOp::Equal: return equal;
    case CompareOp::NotEqual: return !equal;
    // Values within the tolerance are not less: 0.999999 < 1 does not hold, while <= does. With
    // NaN only != holds.
    case CompareOp::Less: return !equal && actual < wanted;
    case CompareOp::LessEqual: return equal || actual < wanted;
    case CompareOp::Greater: return !equal && actual > wanted;
    case CompareOp::GreaterEqual: return equal || actual > wanted;
  }
  return false;
}

Vector3 EulerDegrees(const Quaternion& q) {
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  const double sinX = std::clamp(2.0 * (q.w * q.x - q.y * q.z), -1.0, 1.0);
  const double x = std::asin(sinX);
  double y = 0, z = 0;
  // The limit lies at about 89.7 degrees of pitch; beyond it both atan2 arguments come close to
  // zero and the angles turn to noise.
  if (std::abs(sinX) < 0.99999) {
    y = std::atan2(2.0 * (q.x * q.z + q.w * q.y), 1.0 - 2.0 * (q.x * q.x + q.y * q.y));
    z = std::atan2(2.0 * (q.x * q.y + q.w * q.z), 1.0 - 2.0 * (q.x * q.x + q.z * q.z));
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; all of it counts as yaw.
    y = std::atan2(-2.0 * (q.x * q.z - q.w * q.y), 1.0 - 2.0 * (q.y * q.y + q.z * q.z));
  }
  return {static_cast<float>(x * kDegrees), static_cast<float>(y * kDegrees), static_cast<float>(z * kDegrees)};
}

std::string ColorText(const Color& c) {
  // Clamping first keeps each channel at two hex digits: 0.5 gives 127.5, rounded to 128 and
  // written 80, and 1.7 gives FF.
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace ms::scenario
