#include "app/LayoutAudit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopScreen.h"
#include "app/ScenarioActions.h"
#include "app/ScenarioSuite.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace ms {
namespace {

const std::filesystem::path kScreenshots =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "screenshots";

// The faults of every screen the picture scenarios stop at, by shot name, played as the pictures
// are on a desktop screen of the given size.
std::map<std::string, std::vector<std::string>> AuditEveryShot(int width, int height) {
  std::map<std::string, std::vector<std::string>> faults;
  ScenarioActions actions = StandardScenarioActions();
  actions.ReplaceStep("shot", [&](ScenarioContext& context, const ScenarioStep& step) {
    faults[step.args[0]] = AuditLayout(context.engine());
  });
  ScenarioSuiteOptions options;
  options.screen = DesktopScreen(width, height);
  for (const auto& entry : std::filesystem::directory_iterator(kScreenshots))
    if (entry.path().extension() == ".scenario") options.files.push_back(entry.path());
  std::ostringstream out, err;
  EXPECT_EQ(RunScenarioSuite(options, out, err, actions), 0) << out.str() << err.str();
  return faults;
}

TEST(LayoutAuditTest, EveryScreenThePicturesShowIsPlacedOnScreenWithoutOverlappingButtons) {
  for (const auto& [width, height] : {std::pair{1280, 720}}) {
    const auto faults = AuditEveryShot(width, height);
    EXPECT_FALSE(faults.empty());
    for (const auto& [shot, list] : faults)
      for (const std::string& fault : list) ADD_FAILURE() << shot << " at " << width << "x" << height << ": " << fault;
  }
}

}  // namespace
}  // namespace ms
