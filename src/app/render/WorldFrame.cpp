/*
 * Counts the instances of all meshes, and empties the lists while keeping their capacity.
 */
#include "app/render/WorldFrame.h"

namespace ms {

std::size_t InstanceSet::size() const {
  std::size_t n = 0;
  for (const auto& list : byMesh) n += list.size();
  return n;
}

void InstanceSet::Clear() {
  for (auto& list : byMesh) list.clear();
}

}  // namespace ms
