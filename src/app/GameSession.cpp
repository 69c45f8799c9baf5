/*
 * Builds an engine on headless services and brings it to a first scene. The constructor wires
 * things in a fixed order: the services, then the optional store with its folder lock, then the
 * engine that takes services and store, and last what needs a live engine, such as the kit's seed,
 * the screen and the analytics file. Boot or StartScene then loads a scene, and SaveEverything
 * flushes the engine's preferences. An empty data directory skips the store, its lock, the
 * analytics file and the weapon folder.
 */
#include "app/GameSession.h"

#include <iostream>

#include "app/AssetsLocation.h"
#include "app/PrefStoreOpener.h"
#include "economy/WeaponData.h"
#include "kits/KitRandom.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/services/AnalyticsRecorder.h"
#include "scenes/Scenes.h"

namespace ms {

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
  auto services = std::make_unique<HeadlessServices>();
  services->version = options_.versionName;
  // Taken before the unique_ptr is moved away below; this raw pointer owns nothing.
  services_ = services.get();

  EngineOptions engineOptions;
  engineOptions.services = options_.wrapServices ? options_.wrapServices(std::move(services)) : std::move(services);
  if (!options_.dataDirectory.empty()) {
    // Store warnings go to the game log once it exists; before that (while loading) to stderr.
    auto store = OpenPrefStore(options_.dataDirectory, [this](std::string message) {
      if (engine_) engine_->log().Warning(message);
      else std::cerr << "missionshooter: " << message << '\n';
    }, options_.storeDurability, options_.wrapPersistence);
    lock_.emplace(std::move(store.lock));
    engineOptions.prefs = std::move(store.store);
    notices_ = std::move(store.notices);
    // Printed at once, since the engine whose log also gets them further down does not exist yet.
    for (const std::string& notice : notices_) std::cerr << "missionshooter: " << notice << '\n';
  }
  engineOptions.assetsRoot = options_.assetsRoot.empty() ? DefaultAssetsRoot() : options_.assetsRoot;
  if (options_.seed) engineOptions.seed = *options_.seed;
  engineOptions.stopOnSceneBuildFailure = true;
  engineOptions.frameWatch = options_.frameWatch;
  engine_ = std::make_unique<Engine>(WithHeadlessHost(std::move(engineOptions)));
  if (options_.seed) KitRandom::SetSeed(*engine_, SubsystemSeed(*options_.seed, RandomSubsystem::Kit));
  engine_->screen() = options_.screen;
  for (const std::string& notice : notices_) engine_->log().Warning(notice);

  if (options_.analyticsFile && !options_.dataDirectory.empty()) {
    analyticsFile_ = std::make_unique<JsonlAnalyticsSink>(options_.dataDirectory / "analytics.jsonl", engine_->time(),
                                                          [this](std::string message) { engine_->log().Warning(message); });
    engine_->AddAnalyticsSink(analyticsFile_.get(), analyticsFile_.get());
  }
  // The weapon catalogue lives beside the store. Absolute, so that the folder remembered for it
  // names this data folder from any working folder.
  if (!options_.dataDirectory.empty()) {
    std::filesystem::path folder = std::filesystem::absolute(options_.dataDirectory).lexically_normal();
    // Run from /w, "." becomes "/w/." and normalises to "/w/"; its filename is empty, so this step
    // gives "/w".
    if (folder.filename().empty()) folder = folder.parent_path();  // "data/" names the folder "data"
    WeaponData::SetEnginePersistentDataPath(folder.string());
  }
  scenes::RegisterAll(*engine_);
}

// Defined here because the header only forward-declares JsonlAnalyticsSink, and unique_ptr needs
// the complete type to delete it.
GameSession::~GameSession() = default;

bool GameSession::SaveEverything() { return engine_->prefs().Flush(); }

void GameSession::Boot() {
  engine_->LoadScene(scenes::kBoot);
  engine_->ApplyPendingLoadNow();
}

void GameSession::StartScene(int buildIndex) {
  engine_->LoadSceneWith(scenes::kBoot, scenes::BuildLongLivedObjects);
  engine_->ApplyPendingLoadNow();
  engine_->Step();
  engine_->LoadScene(buildIndex);
  engine_->ApplyPendingLoadNow();
}

}  // namespace ms
