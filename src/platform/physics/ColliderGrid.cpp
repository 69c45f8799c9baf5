#include "platform/physics/ColliderGrid.h"

#include <cstring>

namespace ms {

namespace {
// A collider that would be listed in more cells than this goes to the large list instead.
constexpr std::size_t kMaxCellsPerCollider = 64;
// Cell coordinates stay well inside an int, and products of box sizes inside a size_t.
constexpr float kMaxCoordinate = 1e6f;
// The box of cells holds at most this many (a 2 km square of arena, 16 cells high).
constexpr std::size_t kMaxBoxCells = std::size_t{1} << 20;
// A box that must grow grows this many cells past what it must take in, on every side.
constexpr int kBoxSlack = 4;
}  // namespace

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

bool ColliderGrid::Cover(const CellRange& range) {
  const bool empty = cells_.empty();
  int lo[3], size[3];
  std::size_t volume = 1;
  for (int a = 0; a < 3; ++a) {
    const int end = boxMin_[a] + boxSize_[a];
    if (!empty && range.min[a] >= boxMin_[a] && range.max[a] < end) {
      lo[a] = boxMin_[a];
      size[a] = boxSize_[a];
    } else {
      lo[a] = (empty ? range.min[a] : std::min(boxMin_[a], range.min[a])) - kBoxSlack;
      size[a] = (empty ? range.max[a] + 1 : std::max(end, range.max[a] + 1)) + kBoxSlack - lo[a];
    }
    volume *= static_cast<std::size_t>(size[a]);
  }
  if (!empty && lo[0] == boxMin_[0] && lo[1] == boxMin_[1] && lo[2] == boxMin_[2] && size[0] == boxSize_[0] &&
      size[1] == boxSize_[1] && size[2] == boxSize_[2])
    return true;
  if (volume > kMaxBoxCells) return false;
  // A new box: every slot listed in the old one is listed again.
  std::vector<std::vector<Slot>> old = std::exchange(cells_, std::vector<std::vector<Slot>>(volume));
  const int oldMin[3] = {boxMin_[0], boxMin_[1], boxMin_[2]};
  const int oldSize[3] = {boxSize_[0], boxSize_[1], boxSize_[2]};
  for (int a = 0; a < 3; ++a) {
    boxMin_[a] = lo[a];
    boxSize_[a] = size[a];
  }
  for (int x = 0; x < oldSize[0]; ++x)
    for (int y = 0; y < oldSize[1]; ++y)
      for (int z = 0; z < oldSize[2]; ++z)
        CellOf(oldMin[0] + x, oldMin[1] + y, oldMin[2] + z) =
            std::move(old[static_cast<std::size_t>((x * oldSize[1] + y) * oldSize[2] + z)]);
  return true;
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
  Erase(slot, std::exchange(ranges_[slot], CellRange{}));
  Insert(slot, range);
  ranges_[slot] = range;
}

void ColliderGrid::Remove(Slot slot) {
  if (slot >= ranges_.size()) return;
  Erase(slot, ranges_[slot]);
  ranges_[slot] = CellRange{};
}

void ColliderGrid::Insert(Slot slot, CellRange& range) {
  if (!range.large && !Cover(range)) range.large = true;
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
      for (int z = range.min[2]; z <= range.max[2]; ++z) CellOf(x, y, z).push_back(slot);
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
        drop(CellOf(x, y, z));
      }
}

}  // namespace ms
