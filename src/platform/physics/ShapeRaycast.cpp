#include "platform/physics/ShapeRaycast.h"

#include <cmath>
#include <limits>

namespace ms {

namespace {

constexpr float kParallel = 1e-8f;

// The nearer crossing of a ray with a sphere, if the ray starts outside it and meets it ahead.
std::optional<float> EnterSphere(const Ray& ray, Vector3 center, float radius) {
  const Vector3 oc = ray.origin - center;
  const float b = oc.Dot(ray.direction);
  const float c = oc.Dot(oc) - radius * radius;
  if (c < 0 || b > 0) return std::nullopt;  // starts inside, or points away
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  return -b - std::sqrt(disc);
}

// The nearer crossing with the round side of the capsule, between its two end caps.
std::optional<float> EnterCylinder(const Ray& ray, const SweptSphere& s) {
  const Vector3 axis = s.b - s.a;
  const Vector3 oa = ray.origin - s.a;
  const float axisLen2 = axis.Dot(axis);
  const float axisDotDir = axis.Dot(ray.direction);
  const float axisDotOa = axis.Dot(oa);
  const float qa = axisLen2 - axisDotDir * axisDotDir;
  // A sphere has no side; a ray along the axis can only meet the caps.
  if (axisLen2 <= 0 || qa < kParallel * axisLen2) return std::nullopt;
  const float qb = axisLen2 * oa.Dot(ray.direction) - axisDotOa * axisDotDir;
  const float qc = axisLen2 * oa.Dot(oa) - axisDotOa * axisDotOa - s.radius * s.radius * axisLen2;
  const float disc = qb * qb - qa * qc;
  if (disc < 0) return std::nullopt;
  const float t = (-qb - std::sqrt(disc)) / qa;
  const float along = axisDotOa + t * axisDotDir;
  if (t < 0 || along < 0 || along > axisLen2) return std::nullopt;
  return t;
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  const Vector3 ab = b - a;
  const float len2 = ab.Dot(ab);
  if (len2 <= 0) return a;
  const float t = std::fmin(1.0f, std::fmax(0.0f, (p - a).Dot(ab) / len2));
  return a + ab * t;
}

std::optional<RayContact> IntersectSwept(const Ray& ray, const SweptSphere& s) {
  const Vector3 nearest = ClosestOnSegment(ray.origin, s.a, s.b);
  if ((ray.origin - nearest).Dot(ray.origin - nearest) < s.radius * s.radius) return std::nullopt;
  // The capsule is the union of its side and its two end spheres, and the ray starts outside all
  // three: it enters the capsule where it enters the first of them.
  float best = std::numeric_limits<float>::infinity();
  for (const std::optional<float> t :
       {EnterCylinder(ray, s), EnterSphere(ray, s.a, s.radius), EnterSphere(ray, s.b, s.radius)})
    if (t && *t < best) best = *t;
  if (!std::isfinite(best)) return std::nullopt;
  const Vector3 point = ray.origin + ray.direction * best;
  return RayContact{best, (point - ClosestOnSegment(point, s.a, s.b)).Normalized()};
}

// Slab test in the box's own frame.
std::optional<RayContact> IntersectBox(const Ray& ray, const OrientedBox& box) {
  const Vector3 rel = ray.origin - box.center;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  Vector3 normal{};
  for (int i = 0; i < 3; ++i) {
    const float origin = rel.Dot(box.axes[i]);
    const float dir = ray.direction.Dot(box.axes[i]);
    const float half = box.halfExtents[i];
    if (std::fabs(dir) < kParallel) {
      if (std::fabs(origin) > half) return std::nullopt;
      continue;
    }
    float near = (-half - origin) / dir;
    float far = (half - origin) / dir;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      normal = dir > 0 ? -box.axes[i] : box.axes[i];  // the face the ray comes through
    }
    if (far < exit) exit = far;
    if (enter > exit) return std::nullopt;
  }
  if (enter < 0) return std::nullopt;  // starts inside (or the box lies behind)
  return RayContact{enter, normal};
}

// Whether the ray comes near the sphere around the shape at all: most rays of a cast pass far from
// most colliders, and this turns them away for a few multiplications.
bool PassesNear(const Ray& ray, Vector3 center, float radius) {
  const Vector3 oc = ray.origin - center;
  const float b = oc.Dot(ray.direction);
  const float c = oc.Dot(oc) - radius * radius;
  return (c <= 0 || b <= 0) && b * b - c >= 0;
}

}  // namespace

std::optional<RayContact> Intersect(const Ray& ray, const Shape& shape) {
  if (const auto* swept = std::get_if<SweptSphere>(&shape)) {
    const float reach = (swept->b - swept->a).Magnitude() * 0.5f + swept->radius;
    if (!PassesNear(ray, (swept->a + swept->b) * 0.5f, reach)) return std::nullopt;
    return IntersectSwept(ray, *swept);
  }
  const OrientedBox& box = std::get<OrientedBox>(shape);
  const float reach = Vector3{box.halfExtents[0], box.halfExtents[1], box.halfExtents[2]}.Magnitude();
  if (!PassesNear(ray, box.center, reach)) return std::nullopt;
  return IntersectBox(ray, box);
}

}  // namespace ms
