#pragma once
// Puts the game's hooks into the shooter kit's hook slots; the gameplay scene does this as it builds.

namespace ms {

class LevelHooks {
 public:
  static void InstallAll();
};

}  // namespace ms
