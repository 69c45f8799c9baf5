#pragma once
// Enemies grow tougher with the classic mission number: every time an enemy's damage component is
// enabled, its hit points are raised by 20 per mission and become its full health.

namespace ms {

class EnemyDamage;
class Engine;

class EnemyToughnessHook {
 public:
  static void Install(Engine& engine);
  static void OnEnemyEnabled(EnemyDamage& enemy);
};

}  // namespace ms
