#pragma once
// A component callback that throws is logged and the frame goes on. Besides the log, the engine
// hands the message to a reporter: the game sets none, while the test binary, in builds with
// assertions, sets one that fails the running test, so a thrown callback cannot pass unseen.

#include <functional>
#include <string>

namespace ms {

class CallbackFailure {
 public:
  using Reporter = std::function<void(const std::string& message)>;

  static void SetReporter(Reporter reporter);
  static void Report(const std::string& message);
};

}  // namespace ms
