#pragma once
// The benchmarks' game session: on a data directory of its own, as a run has, so the player's
// catalogue can be kept; removed with the session.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"

namespace ms {

// A session on a data directory of its own, as a run has, so the player's catalogue can be kept.
class BenchSession {
 public:
  explicit BenchSession(bool analyticsFile = false, std::filesystem::path assetsRoot = MISSIONSHOOTER_ASSETS_DIR) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ms-gameplay-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    SessionOptions options;
    options.dataDirectory = folder_;
    options.analyticsFile = analyticsFile;
    options.assetsRoot = std::move(assetsRoot);
    session_.emplace(std::move(options));
    session_->engine().log().SetKeepLines(false);
  }
  ~BenchSession() {
    session_.reset();
    std::filesystem::remove_all(folder_);
  }
  GameSession& operator*() { return *session_; }
  GameSession* operator->() { return &*session_; }

 private:
  std::filesystem::path folder_;
  std::optional<GameSession> session_;
};

}  // namespace ms
