#pragma once
// One run of the game on the headless host: the engine with its store, services and scenes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePrefPersistence.h"

namespace ms {

class JsonlAnalyticsSink;

struct SessionOptions {
  // Folder of the store and the game's files; empty keeps everything in memory.
  std::filesystem::path dataDirectory;
  std::string versionName = HeadlessServices::kDefaultVersion;
  std::filesystem::path assetsRoot;  // empty: found beside the executable or in the source tree
  // Appends every analytics event to analytics.jsonl in the data directory.
  bool analyticsFile = false;
  // The device screen the run plays on: resolution, full-screen flag and density.
  ScreenState screen;
  // The run seed every stream of chance derives from; unset keeps the kit's default stream.
  std::optional<std::uint64_t> seed;
  // Puts a layer between the store and its database in the data directory.
  std::function<std::unique_ptr<PrefPersistence>(std::unique_ptr<PrefPersistence>)> wrapPersistence;
  // Whether the store syncs its frames to the disk; a throwaway data directory may leave that to
  // the operating system.
  SqlitePrefPersistence::Durability storeDurability = SqlitePrefPersistence::Durability::Synced;
  // Puts the host's own services in front of the headless ones (a window opens links and shares
  // text its own way); the wrapper owns the headless services, which `services()` still returns.
  std::function<std::unique_ptr<Services>(std::unique_ptr<HeadlessServices>)> wrapServices;
  // Where the engine records its frames and callbacks for a watcher (EngineOptions::frameWatch).
  FrameWatch* frameWatch = nullptr;
};

class GameSession {
 public:
  // Throws std::runtime_error with a message naming the directory or file when the data
  // directory cannot be used.
  explicit GameSession(SessionOptions options);
  ~GameSession();

  Engine& engine() { return *engine_; }
  // The headless services, under the host's wrapper if the options put one in front.
  HeadlessServices& services() { return *services_; }
  // Empty when everything is kept in memory.
  const std::filesystem::path& dataDirectory() const { return options_.dataDirectory; }
  // What opening the store had to say (a damaged file moved aside), already in the log.
  const std::vector<std::string>& notices() const { return notices_; }

  // Starts the app at the boot scene: loaded at once, its first frame is the next step.
  void Boot();
  // Writes what the store still holds and waits until it is on disk: false when it could not be
  // written (a full or failing disk), so those frames are lost when the session ends.
  bool SaveEverything();
  // Starts at `buildIndex` as a developer plays one scene: the boot scene's long-lived objects
  // run their first frame, then the scene is loaded at once (the boot controller's steps are not
  // run); its first frame is the next step.
  void StartScene(int buildIndex);

 private:
  SessionOptions options_;
  std::vector<std::string> notices_;
  HeadlessServices* services_ = nullptr;
  std::optional<DataFolderLock> lock_;  // let go after the engine's store has written its last
  std::unique_ptr<JsonlAnalyticsSink> analyticsFile_;  // declared before the engine: outlives it
  std::unique_ptr<Engine> engine_;
};

}  // namespace ms
