/*
 * Commit lends the batch to the watcher before moving it on.
 */
#include "app/autoplay/WatchedPrefPersistence.h"

namespace ms {

void WatchedPrefPersistence::Commit(PrefBatch batch) {
  if (watcher_) watcher_(batch);
  inner_->Commit(std::move(batch));
}

}  // namespace ms
