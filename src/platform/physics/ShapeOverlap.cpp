#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace ms {

namespace {

float Clamp01(float t) { return std::fmin(1.0f, std::fmax(0.0f, t)); }

// Squared distance between the segments p1-q1 and p2-q2 (either may have no length).
float SegmentSegmentDistance2(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  constexpr float kEpsilon = 1e-12f;
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = d1.Dot(d1);
  const float e = d2.Dot(d2);
  const float f = d2.Dot(r);
  float s = 0;
  float t = 0;
  if (a <= kEpsilon) {
    t = e > kEpsilon ? Clamp01(f / e) : 0.0f;
  } else {
    const float c = d1.Dot(r);
    if (e <= kEpsilon) {
      s = Clamp01(-c / a);
    } else {
      const float b = d1.Dot(d2);
      const float denom = a * e - b * b;
      s = denom > kEpsilon ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  const Vector3 gap = (p1 + d1 * s) - (p2 + d2 * t);
  return gap.Dot(gap);
}

float PointBoxDistance2(Vector3 p, const OrientedBox& box) {
  const Vector3 rel = p - box.center;
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const float along = rel.Dot(box.axes[i]);
    const float outside = std::fabs(along) - box.halfExtents[i];
    if (outside > 0) d2 += outside * outside;
  }
  return d2;
}

// Whether some point of the segment a-b lies within sqrt(reach2) of the box. The distance from the
// box to a point moving along the segment is convex in the segment parameter, so a ternary search
// finds its least value; any point found close enough settles it early.
bool SegmentNearBox(Vector3 a, Vector3 b, const OrientedBox& box, float reach2) {
  constexpr int kIterations = 40;  // narrows the parameter to a 1e-7 part of the segment
  const Vector3 ab = b - a;
  if (ab.Dot(ab) <= 0) return PointBoxDistance2(a, box) <= reach2;
  float lo = 0;
  float hi = 1;
  for (int i = 0; i < kIterations; ++i) {
    const float m1 = lo + (hi - lo) / 3;
    const float m2 = hi - (hi - lo) / 3;
    const float d1 = PointBoxDistance2(a + ab * m1, box);
    const float d2 = PointBoxDistance2(a + ab * m2, box);
    if (d1 <= reach2 || d2 <= reach2) return true;
    if (d1 <= d2) hi = m2;
    else lo = m1;
  }
  return PointBoxDistance2(a + ab * ((lo + hi) / 2), box) <= reach2;
}

// Separating-axis test: the three axes of each box and the nine cross products of their axes.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edge pairs from inventing an axis
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = a.axes[i].Dot(b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
    }
  const Vector3 d = b.center - a.center;
  const float t[3] = {d.Dot(a.axes[0]), d.Dot(a.axes[1]), d.Dot(a.axes[2])};
  const float* ea = a.halfExtents;
  const float* eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(dist) > ra + rb) return false;
    }
  }
  return true;
}

bool SweptOverlapsBox(const SweptSphere& s, const OrientedBox& box) {
  return SegmentNearBox(s.a, s.b, box, s.radius * s.radius);
}

struct OverlapTest {
  bool operator()(const SweptSphere& x, const SweptSphere& y) const {
    const float reach = x.radius + y.radius;
    return SegmentSegmentDistance2(x.a, x.b, y.a, y.b) <= reach * reach;
  }
  bool operator()(const SweptSphere& x, const OrientedBox& y) const { return SweptOverlapsBox(x, y); }
  bool operator()(const OrientedBox& x, const SweptSphere& y) const { return SweptOverlapsBox(y, x); }
  bool operator()(const OrientedBox& x, const OrientedBox& y) const { return BoxesOverlap(x, y); }
};

}  // namespace

bool Overlaps(const Shape& first, const Shape& second) { return std::visit(OverlapTest{}, first, second); }

}  // namespace ms
