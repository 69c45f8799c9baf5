/*
 * Builds, blends and reads back rotations, and parses HTML colours. Degrees are turned into
 * radians just before the trigonometry. AngleAxis is the base that Euler multiplies up and
 * LookRotation reaches through Euler; EulerAngles uses the same yaw and pitch formulas in the
 * other direction.
 */
#include "platform/core/Math.h"

#include <charconv>
#include <numbers>

namespace ms {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  // Half the angle, as rotating a vector applies the quaternion twice: 90 degrees about y gives
  // about (0, 0.707, 0, 0.707).
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  // Normalized gives length 1 or, for a tiny input, zero, so this catches only a missing
  // direction.
  if (f.Magnitude() < 0.5f) return Identity();
  const float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  // Negated because a positive turn about x tips forward downwards; straight up gives -90. The
  // clamp keeps rounding from pushing asin out of its range into NaN.
  const float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * kRadToDeg;
  (void)up;
  return Euler(pitch, yaw, 0);
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
  t = std::fmax(0.0f, std::fmin(1.0f, t));
  float cosAngle = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  if (cosAngle < 0) {  // the same rotation the other way round: take the shorter arc
    to = {-to.x, -to.y, -to.z, -to.w};
    cosAngle = -cosAngle;
  }
  float a = 1 - t, b = t;
  // Also avoids dividing by a sine near zero; the normalising below restores the blend's unit
  // length.
  if (cosAngle < 0.9995f) {  // near-equal rotations fall back to a plain blend, which is exact enough
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    a = std::sin((1 - t) * angle) / sinAngle;
    b = std::sin(t * angle) / sinAngle;
  }
  Quaternion q{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w};
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 Quaternion::EulerAngles() const {
  const Vector3 f = *this * Vector3::Forward();
  const float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  const float pitch = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * kRadToDeg;
  // Roll is reported as 0, so a rotation with roll doesn't survive a round trip through Euler.
  return {pitch, yaw, 0};
}

std::optional<Color> Color::FromHtml(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float channels[4] = {0, 0, 0, 1};
  // Reads one pair of digits per channel: "#FF8000" gives 1, 128/255 and 0, and alpha stays 1.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned value = 0;
    const char* first = text.data() + 1 + i;
    const auto [end, ec] = std::from_chars(first, first + 2, value, 16);
    if (ec != std::errc{} || end != first + 2) return std::nullopt;
    channels[i / 2] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace ms
