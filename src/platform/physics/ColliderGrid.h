#pragma once
// The physics world's broad phase: a uniform grid of cubic cells, each listing the colliders whose
// bounds reach into it, so that a ray tests only what lies along it and a trigger only what stands
// near it. The cells are stored densely over a box that grows to take in what is placed. Colliders
// too large for a handful of cells (a floor, a far wall), or so far out that the box would grow
// too big to hold them, sit in a list of their own that every query sees.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsShapes.h"

namespace ms {

class ColliderGrid {
 public:
  using Slot = std::uint32_t;
  // Cells are this many units on a side: about an enemy's spacing on its ring.
  static constexpr float kCellSize = 4;
  // How far past its bounds a collider is listed, and past a cell a ray is followed, so that
  // rounding in the walk never loses a collider the ray reaches.
  static constexpr float kMargin = 0.01f;

  // Places `slot` by its bounds, or moves it there when it is already placed elsewhere.
  void Place(Slot slot, const Bounds& bounds);
  void Remove(Slot slot);

  // The large colliders, which every query tests.
  const std::vector<Slot>& large() const { return large_; }

  // Calls `cell(tEnter, slots)` for each cell the ray (unit direction) passes within `length`,
  // nearest first; `tEnter` is where the ray enters the cell. Stops when `cell` returns false.
  // False when the ray cannot be walked (a coordinate that is not finite): test everything then.
  template <class Cell>
  bool Walk(const Ray& ray, float length, Cell&& cell) const;

  // Calls `visit(slot)` for each slot in a cell that `bounds` reaches (a slot may come more than once).
  template <class Visit>
  void ForEachNear(const Bounds& bounds, Visit&& visit) const;

 private:
  struct CellRange {
    int min[3] = {0, 0, 0};
    int max[3] = {-1, -1, -1};
    bool large = false;
    bool placed = false;
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };

  CellRange RangeOf(const Bounds& bounds) const;
  // Lists the slot in its cells, or in the large list; the range says which it ended in.
  void Insert(Slot slot, CellRange& range);
  void Erase(Slot slot, const CellRange& range);
  // Makes the box of cells take in `range`; false when it would grow past its limit.
  bool Cover(const CellRange& range);
  std::vector<Slot>& CellOf(int x, int y, int z) {
    return cells_[static_cast<std::size_t>(((x - boxMin_[0]) * boxSize_[1] + (y - boxMin_[1])) * boxSize_[2] +
                                           (z - boxMin_[2]))];
  }
  const std::vector<Slot>* CellAt(int x, int y, int z) const {
    if (x < boxMin_[0] || y < boxMin_[1] || z < boxMin_[2] || x >= boxMin_[0] + boxSize_[0] ||
        y >= boxMin_[1] + boxSize_[1] || z >= boxMin_[2] + boxSize_[2])
      return nullptr;
    return &cells_[static_cast<std::size_t>(((x - boxMin_[0]) * boxSize_[1] + (y - boxMin_[1])) * boxSize_[2] +
                                            (z - boxMin_[2]))];
  }

  std::vector<std::vector<Slot>> cells_;  // the box, x major, then y, then z
  int boxMin_[3] = {0, 0, 0};
  int boxSize_[3] = {0, 0, 0};
  std::vector<Slot> large_;
  std::vector<CellRange> ranges_;  // by slot
  std::vector<Bounds> placedBounds_;  // by slot: the bounds the range was worked out from
  // Cells that ever held a collider; rays are walked only inside them.
  int occupiedMin_[3] = {0, 0, 0};
  int occupiedMax_[3] = {-1, -1, -1};
};

template <class Cell>
bool ColliderGrid::Walk(const Ray& ray, float length, Cell&& cell) const {
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(origin[a]) || !std::isfinite(direction[a])) return false;
  if (occupiedMax_[0] < occupiedMin_[0]) return true;

  // Only the stretch of the ray inside the occupied cells is walked.
  float t0 = 0;
  float t1 = length + kMargin;
  for (int a = 0; a < 3; ++a) {
    const float lo = static_cast<float>(occupiedMin_[a]) * kCellSize;
    const float hi = static_cast<float>(occupiedMax_[a] + 1) * kCellSize;
    if (direction[a] == 0) {
      if (origin[a] < lo || origin[a] > hi) return true;
      continue;
    }
    float enter = (lo - origin[a]) / direction[a];
    float leave = (hi - origin[a]) / direction[a];
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
  }
  if (t0 > t1) return true;

  int at[3], step[3];
  float next[3], delta[3];
  for (int a = 0; a < 3; ++a) {
    const float p = origin[a] + direction[a] * t0;
    at[a] = std::clamp(static_cast<int>(std::floor(p / kCellSize)), occupiedMin_[a], occupiedMax_[a]);
    if (direction[a] > 0) {
      step[a] = 1;
      next[a] = (static_cast<float>(at[a] + 1) * kCellSize - origin[a]) / direction[a];
      delta[a] = kCellSize / direction[a];
    } else if (direction[a] < 0) {
      step[a] = -1;
      next[a] = (static_cast<float>(at[a]) * kCellSize - origin[a]) / direction[a];
      delta[a] = -kCellSize / direction[a];
    } else {
      step[a] = 0;
      next[a] = delta[a] = std::numeric_limits<float>::infinity();
    }
  }
  float t = t0;
  for (;;) {
    if (const std::vector<Slot>* slots = CellAt(at[0], at[1], at[2]); slots && !slots->empty())
      if (!cell(t, *slots)) return true;
    const int a = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
    if (next[a] > t1) return true;
    t = next[a];
    at[a] += step[a];
    next[a] += delta[a];
    if (at[a] < occupiedMin_[a] || at[a] > occupiedMax_[a]) return true;
  }
}

template <class Visit>
void ColliderGrid::ForEachNear(const Bounds& bounds, Visit&& visit) const {
  const CellRange range = RangeOf(bounds);
  std::size_t count = 1;
  for (int a = 0; a < 3; ++a) count *= static_cast<std::size_t>(std::max(0, range.max[a] - range.min[a] + 1));
  if (range.large || count > cells_.size()) {
    for (const std::vector<Slot>& slots : cells_)
      for (Slot slot : slots) visit(slot);
    return;
  }
  for (int x = range.min[0]; x <= range.max[0]; ++x)
    for (int y = range.min[1]; y <= range.max[1]; ++y)
      for (int z = range.min[2]; z <= range.max[2]; ++z)
        if (const std::vector<Slot>* slots = CellAt(x, y, z))
          for (Slot slot : *slots) visit(slot);
}

}  // namespace ms
