#include "app/AssetsLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace ms {
namespace {

TEST(AssetsLocation, AnInstalledExecutableLooksInItsShareFolderFirstThenTheSourceTree) {
  const std::vector<std::filesystem::path> candidates = AssetsCandidates("/opt/game/bin/missionshooter");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], std::filesystem::path("/opt/game/share/missionshooter"));
  EXPECT_EQ(candidates[1], std::filesystem::path(MISSIONSHOOTER_ASSETS_DIR));
  // The tests run from the build tree, where only the source tree has the assets.
  EXPECT_EQ(DefaultAssetsRoot(), std::filesystem::path(MISSIONSHOOTER_ASSETS_DIR));
}

}  // namespace
}  // namespace ms
