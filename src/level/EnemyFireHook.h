#pragma once
// Sets an enemy gun's base damage per shot from the stored per-level damage step.

namespace ms {

class EnemyAttack;
class Engine;

class EnemyFireHook {
 public:
  static void Install(Engine& engine);
  static void OnAttackStart(EnemyAttack& attack);
};

}  // namespace ms
