#pragma once
// Puts the game's hooks into this engine's shooter-kit hook slots; the gameplay scene does this as it builds.

namespace ms {

class Engine;

class LevelHooks {
 public:
  static void InstallAll(Engine& engine);
};

}  // namespace ms
