#pragma once
// Static fields of game classes that start afresh with every app start (the `instance` fields,
// once-per-run flags). Each class registers how to reset its own; a new engine resets them all.

#include <functional>

namespace ms {

class AppStatics {
 public:
  // Registers a reset at static-initialisation time: `const AppStatics::Reset r{[] {...}};`.
  struct Reset {
    explicit Reset(std::function<void()> reset) { AppStatics::Register(std::move(reset)); }
  };
  static void Register(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace ms
