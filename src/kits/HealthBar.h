#pragma once
// A health bar drawn over an enemy. All bars of a scene hang under one root object named
// "HealthbarRoot": the first bar finds none and creates it; later bars use it.
//
// Hook for the game:
//   onRootCreatedHook(root) — runs once, when a bar creates the root; never for a root found in
//   place. The game registers the root with its mission controller there.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class EnemyDamage;

class HealthBar final : public Component {
 public:
  Ref<EnemyDamage> enemy;    // the enemy whose health is shown; this object's when unset
  float heightOffset = 2.2f; // above the enemy's position
  Ref<GameObject> bar;       // the bar object under the root, made on the first frame
  Ref<Image> fill;           // its image; fill = hit points / starting hit points

  // The game's hook above, one per engine (a new engine starts without it).
  struct Hooks {
    std::function<void(GameObject&)> onRootCreatedHook;
  };
  static Hooks& hooks(Engine& engine);

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  GameObject& FindOrCreateRoot();
};

}  // namespace ms
