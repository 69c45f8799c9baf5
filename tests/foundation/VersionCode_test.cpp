/*
 * Checks how a version name turns into a number and its text, and how the component publishes that
 * number in a running engine. The parameterised cases call the static functions alone; the last
 * test boots a scene with a chosen version, then loads another scene.
 */
#include "foundation/VersionCode.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessServices.h"

namespace ms {
namespace {

struct VersionCase {
  const char* versionName;
  const char* text;
};

class VersionCodeText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCodeText, IsTheNameTimesTenInShortForm) {
  EXPECT_EQ(VersionCode::Text(VersionCode::Compute(GetParam().versionName)), GetParam().text);
}

// "1.25" times ten prints as 12.5, while "1.2345678" is rounded to seven significant digits,
// 12.34568. A name that is only partly a number, such as "1.2-beta", gives 0 rather than 12.
INSTANTIATE_TEST_SUITE_P(Cases, VersionCodeText,
                         ::testing::Values(VersionCase{"1.2", "12"}, VersionCase{"1.25", "12.5"},
                                           VersionCase{"1.3", "13"}, VersionCase{"2", "20"},
                                           VersionCase{"0.1", "1"}, VersionCase{"1.2345678", "12.34568"},
                                           VersionCase{"1.2-beta", "0"}, VersionCase{"", "0"}));

TEST(VersionCode, IsComputedOnTheFirstFrameAndSurvivesLoads) {
  auto services = std::make_unique<HeadlessServices>();
  // Set before the engine is built, since the services are moved into its options.
  services->version = "1.25";
  EngineOptions options;
  options.services = std::move(services);
  Engine engine(WithHeadlessHost(std::move(options)));
  engine.RegisterScene(0, "Boot", [](Engine& e) { e.CreateObject("VersionCode").AddComponent<VersionCode>(); });
  engine.RegisterScene(1, "Next", [](Engine&) {});
  engine.LoadScene(0);
  engine.Step();
  ASSERT_TRUE(VersionCode::instance);
  EXPECT_FLOAT_EQ(VersionCode::instance->_CurrentVersionCode, 12.5f);
  EXPECT_TRUE(engine.log().Contains("Application.version: 12.5"));
  // The second scene creates nothing, so an instance still set afterwards is the one from the
  // first scene.
  engine.LoadScene(1);
  engine.Step();
  EXPECT_TRUE(VersionCode::instance);
}

}  // namespace
}  // namespace ms
