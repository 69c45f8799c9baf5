#pragma once
// The weapon store as the player meets it: the main-menu scene, opened after the boot scene's
// long-lived objects, with its catalogue in a folder of the test's own. The frames' committed
// store writes are kept, so a test can see what would survive a crash.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/WeaponCatalogFile.h"
#include "economy/WeaponData.h"
#include "foundation/PrefKeys.h"
#include "menus/MainMenuUI.h"
#include "platform/core/Engine.h"
#include "platform/FileFaults.h"
#include "platform/headless/HeadlessHost.h"
#include "scenes/Scenes.h"

namespace ms::testing_support {

// Keeps every batch the store commits, as the disk would receive them.
class RecordedCommits final : public PrefPersistence {
 public:
  explicit RecordedCommits(std::shared_ptr<std::vector<PrefBatch>> batches) : batches_(std::move(batches)) {}
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override { return {}; }
  void Commit(PrefBatch batch) override { batches_->push_back(std::move(batch)); }
  bool Flush() override { return true; }

 private:
  std::shared_ptr<std::vector<PrefBatch>> batches_;
};

// The boot scene's long-lived objects run their first frame, then the menu opens and runs its.
inline void OpenMainMenu(Engine& engine) {
  scenes::RegisterAll(engine);
  engine.LoadSceneWith(scenes::kBoot, scenes::BuildLongLivedObjects);
  engine.ApplyPendingLoadNow();
  engine.Step();
  engine.LoadScene(scenes::kMainMenu);
  engine.ApplyPendingLoadNow();
  engine.Step();
}

class WeaponStoreScene : public ::testing::Test {
 protected:
  WeaponStoreScene() : engine(WithHeadlessHost(Options(commits))) {
    WeaponData::SetEnginePersistentDataPath(data.path().string());
    OpenMainMenu(engine);
    menu().OnShop();
  }

  static EngineOptions Options(const std::shared_ptr<std::vector<PrefBatch>>& batches) {
    EngineOptions options;
    options.assetsRoot = MISSIONSHOOTER_ASSETS_DIR;
    options.prefs = std::make_unique<PrefStore>(std::make_unique<RecordedCommits>(batches));
    return options;
  }

  WeaponData& store() { return *WeaponData::instance; }
  // Runs the frames that take a change's write in.
  void Settle() {
    for (std::uint64_t i = 0; i < WeaponData::kSaveFrames; ++i) engine.Step();
  }
  MainMenuUI& menu() { return *MainMenuUI::instance; }
  PrefStore& prefs() { return engine.prefs(); }
  std::filesystem::path file() const { return data.path() / "Weapons.xml"; }
  WeaponAbstract Stored() { return *WeaponCatalogFile::Read(engine, file()); }
  std::vector<Weapons>& rifles() { return store().weapons.weapons.rifleWeapons; }
  std::vector<Weapons>& shotguns() { return store().weapons.weapons.shotWeapons; }

  // Rewrites the player's file from the default catalogue changed by `edit`, and restarts the store.
  void WriteCatalog(const std::function<void(WeaponAbstract&)>& edit) {
    WeaponAbstract catalog = WeaponCatalogFile::Default(engine);
    edit(catalog);
    WeaponCatalogFile::Write(file(), catalog);
    store().StartStore();
  }
  // The gold as the frames committed it, last write first; none when no frame wrote it.
  std::optional<std::int32_t> CommittedGold() const {
    for (auto batch = commits->rbegin(); batch != commits->rend(); ++batch)
      for (const auto& [key, value] : batch->changes)
        if (key == prefkeys::Gold && value) return std::get<std::int32_t>(*value);
    return std::nullopt;
  }
  // The object of that name, shown or hidden.
  GameObject* Named(const std::string& name) {
    for (GameObject* object : engine.objects())
      if (object->name() == name) return object;
    return nullptr;
  }
  bool Active(const std::string& name) {
    GameObject* object = Named(name);
    EXPECT_NE(object, nullptr) << name;
    return object && object->activeInHierarchy();
  }
  std::string TextOf(const std::string& name) {
    GameObject* object = Named(name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    EXPECT_NE(text, nullptr) << name;
    return text ? text->text : std::string();
  }
  float FillOf(const std::string& name) {
    GameObject* object = Named(name);
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    EXPECT_NE(image, nullptr) << name;
    return image ? image->fillAmount : -1.0f;
  }
  int Warnings(const std::string& fragment) {
    int count = 0;
    for (const LogLine& line : engine.log().lines())
      if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++count;
    return count;
  }

  std::shared_ptr<std::vector<PrefBatch>> commits = std::make_shared<std::vector<PrefBatch>>();
  Engine engine;
  TempFolder data;
};

}  // namespace ms::testing_support
