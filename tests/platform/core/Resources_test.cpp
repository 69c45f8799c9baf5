/*
 * Exercises text loading against a small asset folder on disk, and object templates that are
 * registered under a name and built on request.
 */
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Builds the folder anew for each test, since the framework constructs one fixture object per
// test.
class ResourcesTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder.
  ResourcesTest() : root_(std::filesystem::temp_directory_path() / ("resources-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "quotes");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(root_ / "Weapon.xml") << "<xml/>";
    std::ofstream(root_ / "quotes" / "loading.txt") << "one\ntwo\n";
  }
  ~ResourcesTest() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsTextByPathWithOrWithoutExtension) {
  Resources resources(root_);
  EXPECT_EQ(resources.LoadText("Weapon"), "<xml/>");
  EXPECT_EQ(resources.LoadText("Weapon.xml"), "<xml/>");
  EXPECT_EQ(resources.LoadText("quotes/loading"), "one\ntwo\n");
  EXPECT_FALSE(resources.LoadText("Missing"));
  EXPECT_FALSE(resources.LoadText("../etc/passwd")) << "paths stay inside the assets folder";
}

TEST_F(ResourcesTest, InstantiatesRegisteredTemplates) {
  Engine engine{WithHeadlessHost()};
  // The factory must hand the parent on to CreateObject; that is what yields the path
  // "levelSpawn/Enemy".
  engine.resources().RegisterTemplate("Enemy", [](Engine& e, GameObject* parent) -> GameObject& {
    GameObject& enemy = e.CreateObject("Enemy", parent);
    enemy.SetTag("Enemy");
    return enemy;
  });
  GameObject& spawn = engine.CreateObject("levelSpawn");
  GameObject* enemy = engine.resources().Instantiate(engine, "Enemy", &spawn);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->path(), "levelSpawn/Enemy");
  EXPECT_EQ(engine.FindWithTag("Enemy"), enemy);
  // An unregistered name gives null instead of an empty object.
  EXPECT_EQ(engine.resources().Instantiate(engine, "Nothing"), nullptr);
}

}  // namespace
}  // namespace ms
