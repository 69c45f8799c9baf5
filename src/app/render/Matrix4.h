#pragma once
// A 4 by 4 matrix for the GPU, stored column by column as GLSL reads it.

#include <array>

#include "platform/core/Math.h"

namespace ms {

struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  const float* data() const { return m.data(); }

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;

  // Places a model: its unit axes scaled by `scale`, turned by `rotation`, moved to `position`.
  static Matrix4 Place(Vector3 position, const Quaternion& rotation, Vector3 scale);
  // A frame given by its origin and three (not necessarily unit) axes.
  static Matrix4 FromAxes(Vector3 origin, Vector3 x, Vector3 y, Vector3 z);
  // The camera's view: the game's left-handed world (x right, y up, z ahead) to GL's eye space.
  static Matrix4 View(Vector3 eye, const Quaternion& rotation);
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
};

}  // namespace ms
