#pragma once
// Small value types shared by the engine and the game: vectors, rotations and colours.

#include <cmath>
#include <optional>
#include <string_view>

namespace ms {

struct Vector2 {
  float x = 0, y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  float Dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
  Vector3 Cross(Vector3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float Magnitude() const { return std::sqrt(Dot(*this)); }
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > 1e-6f ? *this * (1.0f / m) : Vector3{};
  }
  static Vector3 One() { return {1, 1, 1}; }
  static Vector3 Up() { return {0, 1, 0}; }
  static Vector3 Forward() { return {0, 0, 1}; }
};

// Unit quaternion; angles are in degrees where the API takes Euler angles.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(const Quaternion&, const Quaternion&) = default;

  static Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation about z, then x, then y, as a first-person camera composes yaw and pitch.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Spherical interpolation along the shorter arc; t is clamped to 0..1.
  static Quaternion Slerp(Quaternion from, Quaternion to, float t);
  // Inline: ray casts and transforms compose rotations in their inner loops.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = u.Cross(v) * 2.0f;
    return v + t * w + u.Cross(t);
  }
  // The opposite rotation (of a unit quaternion, as every rotation here is).
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Vector3 EulerAngles() const;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  // Parses "#RRGGBB" or "#RRGGBBAA"; nullopt on anything else.
  static std::optional<Color> FromHtml(std::string_view text);
};

}  // namespace ms
