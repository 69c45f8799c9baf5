/*
 * Builds and combines the matrices that take a model's points to clip space. They act on column
 * vectors, so the right-hand factor applies first: Perspective * View * Place is the order for a
 * model point. Translation sits in the last column.
 */
#include "app/render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace ms {

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
      r.at(row, column) = sum;
    }
  return r;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const {
  const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Placing and view matrices give w = 1; only a projection makes the division matter. At w = 0
  // the point has no finite image and comes back undivided.
  return w != 0 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

Matrix4 Matrix4::FromAxes(Vector3 origin, Vector3 x, Vector3 y, Vector3 z) {
  Matrix4 r;
  const Vector3 axes[3] = {x, y, z};
  for (int column = 0; column < 3; ++column) {
    r.at(0, column) = axes[column].x;
    r.at(1, column) = axes[column].y;
    r.at(2, column) = axes[column].z;
  }
  r.at(0, 3) = origin.x;
  r.at(1, 3) = origin.y;
  r.at(2, 3) = origin.z;
  return r;
}

Matrix4 Matrix4::Place(Vector3 position, const Quaternion& rotation, Vector3 scale) {
  return FromAxes(position, rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                  rotation * Vector3{0, 0, scale.z});
}

Matrix4 Matrix4::View(Vector3 eye, const Quaternion& rotation) {
  // Rows: the camera's right, up and backward (GL looks down -z), each dotted with the offset.
  const Vector3 right = rotation * Vector3{1, 0, 0};
  const Vector3 up = rotation * Vector3::Up();
  const Vector3 back = -(rotation * Vector3::Forward());
  Matrix4 r;
  const Vector3 rows[3] = {right, up, back};
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) = rows[row].x;
    r.at(row, 1) = rows[row].y;
    r.at(row, 2) = rows[row].z;
    // Moves the eye itself to the origin.
    r.at(row, 3) = -rows[row].Dot(eye);
  }
  return r;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 rather than 180 gives the half angle; 90 degrees makes f = 1.
  const float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
  Matrix4 r;
  // The default is the identity, whose last 1 would otherwise add to w.
  r.m.fill(0);
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  // Puts -z into w, so depth ahead divides. With near 1 and far 3, z = -1 maps to -1 and z = -3 to
  // 1.
  r.at(3, 2) = -1;
  return r;
}

}  // namespace ms
