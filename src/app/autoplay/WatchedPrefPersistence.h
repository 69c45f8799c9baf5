#pragma once
// Sits between the store and its database: hands every frame's batch of writes to a watcher on
// its way to the disk, and reads back what the disk holds once the writer has caught up.

#include <functional>
#include <memory>

#include "platform/store/PrefStore.h"

namespace ms {

class WatchedPrefPersistence final : public PrefPersistence {
 public:
  using Watcher = std::function<void(const PrefBatch&)>;

  explicit WatchedPrefPersistence(std::unique_ptr<PrefPersistence> inner) : inner_(std::move(inner)) {}

  void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override { return inner_->LoadAll(); }
  void Commit(PrefBatch batch) override;
  bool Flush() override { return inner_->Flush(); }

 private:
  std::unique_ptr<PrefPersistence> inner_;
  Watcher watcher_;
};

}  // namespace ms
