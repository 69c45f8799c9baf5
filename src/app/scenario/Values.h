#pragma once
// Numbers and comparisons as scenario files write them: the grammar checks with these, the steps
// and conditions read with them, so both agree on what "1.5" or ">=" means.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ms::scenario {

// A whole decimal number that fits 32 bits ("-3", "500").
std::optional<std::int32_t> ParseInt(std::string_view text);
// A finite decimal number ("1.5", "-2", "1e-3").
std::optional<double> ParseNumber(std::string_view text);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
std::string_view CompareOpText(CompareOp op);
inline constexpr std::string_view kCompareOps = "== != < <= > >=";

// Floats are equal within 1e-5 relative, so 32-bit storage does not fail an exact-looking check.
bool NearlyEqual(double a, double b);
bool CompareNumbers(double actual, CompareOp op, double wanted);

// The Euler angles in degrees, each in (-180, 180], that Quaternion::Euler turns back into this
// rotation (about z, then x, then y), roll included.
Vector3 EulerDegrees(const Quaternion& rotation);

// "#RRGGBBAA", each channel rounded to a byte: colours compare in the form scenarios write them.
std::string ColorText(const Color& color);

template <class T>
bool CompareExactly(const T& actual, CompareOp op, const T& wanted) {
  switch (op) {
    case CompareOp::Equal: return actual == wanted;
    case CompareOp::NotEqual: return actual != wanted;
    case CompareOp::Less: return actual < wanted;
    case CompareOp::LessEqual: return actual <= wanted;
    case CompareOp::Greater: return actual > wanted;
    case CompareOp::GreaterEqual: return actual >= wanted;
  }
  return false;
}

}  // namespace ms::scenario
