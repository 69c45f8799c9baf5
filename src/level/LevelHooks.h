#pragma once
// Puts the game's hooks into the shooter kit's hook slots of one engine; the gameplay scene does
// this as it builds.

namespace ms {

class Engine;

class LevelHooks {
 public:
  static void InstallAll(Engine& engine);
};

}  // namespace ms
