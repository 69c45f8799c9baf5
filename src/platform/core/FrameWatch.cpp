/*
 * Brackets each frame for a watcher on another thread, and ending one also clears the recorded
 * callback.
 */
#include "platform/core/FrameWatch.h"

namespace ms {

void FrameWatch::FrameBegun() {
  frames_.fetch_add(1, std::memory_order_relaxed);
  inFrame_.store(true, std::memory_order_relaxed);
}

void FrameWatch::FrameEnded() {
  inFrame_.store(false, std::memory_order_relaxed);
  Set({});
}

}  // namespace ms
