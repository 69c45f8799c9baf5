#pragma once
// Registers the health bars' shared root with the mission controller when the first bar of the
// scene creates it, so that pause can hide the bars.

namespace ms {

class Engine;
class GameObject;

class HealthbarRootHook {
 public:
  static void Install(Engine& engine);
  static void OnRootCreated(GameObject& root);
};

}  // namespace ms
