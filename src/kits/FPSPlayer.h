#pragma once
// The player's hit points and death. Every source of damage to the player (enemy fire, falls,
// damage zones) ends in ApplyDamage, so every death is seen by the game's hook.
//
// Hook for the game:
//   onDeathHook(player) — runs inside ApplyDamage, after the damage is taken, when the hit points
//   have fallen below 1, and before the kit's own death handling. A call that arrives when the
//   hit points are already below 1 does nothing at all, so the hook runs once per death.

#include <functional>
#include <limits>

#include "platform/core/Component.h"
#include "platform/ui/Widgets.h"

namespace ms {

class FPSPlayer final : public Component {
 public:
  float hitPoints = 100;
  float maxHitPoints = 100;
  WidgetEvent<> deathEvent;  // the kit's death message; listeners are set in the scene

  // The game's hook above, one per engine (a new engine starts without it).
  struct Hooks {
    std::function<void(FPSPlayer&)> onDeathHook;
  };
  static Hooks& hooks(Engine& engine);

  // Takes `damage` off the hit points; at below 1 the player dies.
  void ApplyDamage(float damage);
  bool isDead() const { return dead_; }
  // The game time of the last damage taken, so a frontend can show the hurt; -inf before any.
  double lastHurtTime() const { return lastHurtTime_; }

 private:
  void Die();
  bool dead_ = false;
  double lastHurtTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace ms
