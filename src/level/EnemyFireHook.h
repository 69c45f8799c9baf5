#pragma once
// Sets an enemy gun's base damage per shot from the stored per-level damage step.

namespace ms {

class EnemyAttack;

class EnemyFireHook {
 public:
  static void Install();
  static void OnAttackStart(EnemyAttack& attack);
};

}  // namespace ms
