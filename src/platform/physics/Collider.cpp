/*
 * Turns a collider's local settings and its object's transform into a world-space shape with
 * bounds, and enters the collider in the engine's physics world. The box, sphere and capsule
 * versions share one placement (origin, rotated axes, accumulated scale) and differ only in how
 * they scale their sizes. Results are cached lazily: a changed setting only marks the shape stale,
 * and the next read of shape or bounds rebuilds both together.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace ms {

namespace {

std::uint64_t NextColliderId() {
  static std::uint64_t next = 0;
  return ++next;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Scaled(Vector3 v, Vector3 scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

}  // namespace

Collider::Collider() : id_(NextColliderId()) {}

bool Collider::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

// Registered once the object first becomes active, as the engine wakes it; gone when destroyed.
void Collider::Awake() { engine().physics().Add(*this); }
void Collider::OnDestroy() { engine().physics().Remove(*this); }

const Shape& Collider::WorldShape() const {
  const std::uint64_t stamp = transform().changeStamp();
  if (shapeStale_ || shapeStamp_ != stamp) {
    shape_ = ComputeWorldShape();
    bounds_ = BoundsOf(shape_);
    shapeStamp_ = stamp;
    shapeStale_ = false;
  }
  return shape_;
}

// Called for its side effect: it refreshes bounds_ along with the shape.
const Bounds& Collider::WorldBounds() const {
  WorldShape();
  return bounds_;
}

// Before registration only the stale mark is set, as there is no world entry to queue yet.
void Collider::OnWatchedChanged() {
  shapeStale_ = true;
  if (registered_) engine().physics().Queue(*this);
}

Collider::Placement Collider::WorldPlacement() const {
  Placement p;
  p.origin = transform().position();
  // The columns of the rotation matrix, built once rather than turning each axis on its own.
  const Quaternion q = transform().rotation();
  // Holds for a unit quaternion only. A quarter turn about Y (y = w = 0.7071) gives axes[0] = {0,
  // 0, -1}.
  p.axes[0] = {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y)};
  p.axes[1] = {2 * (q.x * q.y - q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z), 2 * (q.y * q.z + q.w * q.x)};
  p.axes[2] = {2 * (q.x * q.z + q.w * q.y), 2 * (q.y * q.z - q.w * q.x), 1 - 2 * (q.x * q.x + q.y * q.y)};
  p.scale = ScaleOf(transform());
  return p;
}

Vector3 Collider::ScaleOf(const Transform& transform) {
  Vector3 scale = Vector3::One();
  for (const Transform* t = &transform; t; t = t->parent()) scale = Scaled(scale, t->localScale.get());
  return scale;
}

Vector3 Collider::Placement::Point(Vector3 local) const {
  const Vector3 s = Scaled(local, scale);
  return origin + axes[0] * s.x + axes[1] * s.y + axes[2] * s.z;
}

Shape BoxCollider::ComputeWorldShape() const {
  const Placement p = WorldPlacement();
  // Abs keeps the extents positive under a mirroring scale: size 2 at scale -3 gives half 3.
  const Vector3 half = Abs(Scaled(size.get(), p.scale)) * 0.5f;
  OrientedBox box;
  box.center = p.Point(center.get());
  for (int i = 0; i < 3; ++i) box.axes[i] = p.axes[i];
  box.halfExtents[0] = half.x;
  box.halfExtents[1] = half.y;
  box.halfExtents[2] = half.z;
  return box;
}

Shape SphereCollider::ComputeWorldShape() const {
  const Placement p = WorldPlacement();
  const Vector3 s = Abs(p.scale);
  const Vector3 c = p.Point(center.get());
  // Both ends coincide, so the sweep has no length and is a plain sphere.
  return SweptSphere{c, c, std::fabs(radius.get()) * std::max({s.x, s.y, s.z})};
}

Shape CapsuleCollider::ComputeWorldShape() const {
  const int i = static_cast<int>(direction.get());
  const Placement p = WorldPlacement();
  const Vector3 s = Abs(p.scale);
  const float components[3] = {s.x, s.y, s.z};
  // The modulo picks the two axes across the capsule: for Y (1), components 2 and 0.
  const float r = std::fabs(radius.get()) * std::max(components[(i + 1) % 3], components[(i + 2) % 3]);
  // Half the distance between cap centres: height 2 and radius 0.5 at scale 1 give 0.5. At 0 the
  // capsule becomes a sphere.
  const float halfCore = std::max(0.0f, std::fabs(height.get()) * components[i] * 0.5f - r);
  const Vector3 c = p.Point(center.get());
  return SweptSphere{c - p.axes[i] * halfCore, c + p.axes[i] * halfCore, r};
}

}  // namespace ms
