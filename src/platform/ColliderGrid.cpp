#include "platform/ColliderGrid.h"

#include <cstring>

namespace ms {

namespace {
// A collider that would be listed in more cells than this goes to the large list instead.
constexpr std::size_t kMaxCellsPerCollider = 64;
// Cell coordinates stay well inside the 21 bits a key gives each axis.
constexpr float kMaxCoordinate = 1e6f;
}  // namespace

std::uint64_t ColliderGrid::Key(int x, int y, int z) {
  constexpr std::uint64_t kMask = (1u << 21) - 1;
  return (static_cast<std::uint64_t>(x) & kMask) | (static_cast<std::uint64_t>(y) & kMask) << 21 |
         (static_cast<std::uint64_t>(z) & kMask) << 42;
}

ColliderGrid::CellRange ColliderGrid::RangeOf(const Bounds& bounds) const {
  CellRange range;
  const float lo[3] = {bounds.min.x, bounds.min.y, bounds.min.z};
  const float hi[3] = {bounds.max.x, bounds.max.y, bounds.max.z};
  std::size_t count = 1;
  for (int a = 0; a < 3; ++a) {
    // Also false for a NaN: such a collider is tested by every query, as before the grid.
    if (!(lo[a] >= -kMaxCoordinate && hi[a] <= kMaxCoordinate && lo[a] <= hi[a])) {
      range.large = true;
      return range;
    }
    const float margin = kMargin + 1e-5f * std::max(std::fabs(lo[a]), std::fabs(hi[a]));
    range.min[a] = static_cast<int>(std::floor((lo[a] - margin) * (1 / kCellSize)));
    range.max[a] = static_cast<int>(std::floor((hi[a] + margin) * (1 / kCellSize)));
    count *= static_cast<std::size_t>(range.max[a] - range.min[a] + 1);
  }
  range.large = count > kMaxCellsPerCollider;
  return range;
}

const std::vector<ColliderGrid::Slot>* ColliderGrid::CellAt(int x, int y, int z) const {
  const auto it = cells_.find(Key(x, y, z));
  return it == cells_.end() ? nullptr : &it->second;
}

void ColliderGrid::Place(Slot slot, const Bounds& bounds) {
  if (slot >= ranges_.size()) {
    ranges_.resize(slot + 1);
    placedBounds_.resize(slot + 1);
  }
  // A turn on the spot leaves most bounds as they were, to the bit.
  if (ranges_[slot].placed && std::memcmp(&placedBounds_[slot], &bounds, sizeof bounds) == 0) return;
  placedBounds_[slot] = bounds;
  CellRange range = RangeOf(bounds);
  range.placed = true;
  if (ranges_[slot] == range) return;  // still in the same cells: a turn on the spot, a small step
  Erase(slot, ranges_[slot]);
  Insert(slot, range);
  ranges_[slot] = range;
}

void ColliderGrid::Remove(Slot slot) {
  if (slot >= ranges_.size()) return;
  Erase(slot, ranges_[slot]);
  ranges_[slot] = CellRange{};
}

void ColliderGrid::Insert(Slot slot, const CellRange& range) {
  if (range.large) {
    large_.push_back(slot);
    return;
  }
  const bool first = occupiedMax_[0] < occupiedMin_[0];
  for (int a = 0; a < 3; ++a) {
    occupiedMin_[a] = first ? range.min[a] : std::min(occupiedMin_[a], range.min[a]);
    occupiedMax_[a] = first ? range.max[a] : std::max(occupiedMax_[a], range.max[a]);
  }
  for (int x = range.min[0]; x <= range.max[0]; ++x)
    for (int y = range.min[1]; y <= range.max[1]; ++y)
      for (int z = range.min[2]; z <= range.max[2]; ++z) cells_[Key(x, y, z)].push_back(slot);
}

void ColliderGrid::Erase(Slot slot, const CellRange& range) {
  if (!range.placed) return;
  const auto drop = [slot](std::vector<Slot>& slots) {
    const auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return;
    *it = slots.back();
    slots.pop_back();
  };
  if (range.large) {
    drop(large_);
    return;
  }
  for (int x = range.min[0]; x <= range.max[0]; ++x)
    for (int y = range.min[1]; y <= range.max[1]; ++y)
      for (int z = range.min[2]; z <= range.max[2]; ++z) {
        // An emptied cell keeps its list: things moving about come back to the same cells.
        const auto it = cells_.find(Key(x, y, z));
        if (it != cells_.end()) drop(it->second);
      }
}

}  // namespace ms
