#include "platform/core/SlotStore.h"

#include <atomic>

namespace ms {

std::size_t SlotStore::NewFieldIndex() {
  // Fields are numbered once, as their statics are made; the numbers never change afterwards.
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace ms
