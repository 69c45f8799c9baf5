#pragma once
// Counts every enemy death into "EnemyKilled" for the mission controller, and ends any slow
// motion (the last-bullet camera's included).

namespace ms {

class EnemyDamage;
class Engine;

class EnemyKillHook {
 public:
  static void Install(Engine& engine);
  static void OnEnemyKilled(EnemyDamage& enemy);
};

}  // namespace ms
