#include "platform/core/CallbackFailure.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

// Builds with assertions fail the running test when a component callback throws; a test that
// throws on purpose expects that failure.
#ifndef NDEBUG
const CallbackFailure::Reporter kTestReporter = [](const std::string& message) { ADD_FAILURE() << message; };
#else
const CallbackFailure::Reporter kTestReporter;
#endif
[[maybe_unused]] const bool testReporterSet = (CallbackFailure::SetReporter(kTestReporter), true);

class ThrowsOnStart final : public Component {
 public:
  void Start() override { throw std::runtime_error("broken"); }
};

TEST(CallbackFailureTest, AThrownCallbackIsLoggedAndReported) {
  std::vector<std::string> reported;
  CallbackFailure::SetReporter([&](const std::string& message) { reported.push_back(message); });
  Engine engine{WithHeadlessHost()};
  engine.CreateObject("Bad").AddComponent<ThrowsOnStart>();
  engine.Step();
  CallbackFailure::SetReporter(kTestReporter);
  EXPECT_EQ(reported, std::vector<std::string>{"ThrowsOnStart.Start on Bad failed: broken"});
  EXPECT_TRUE(engine.log().Contains("ThrowsOnStart.Start on Bad failed: broken"));
}

}  // namespace
}  // namespace ms
