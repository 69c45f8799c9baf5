#pragma once
// An enemy soldier's hit points and death. Every source of damage to an enemy (the player's
// bullets, body parts forwarding limb hits, explosions, the game's own bullets) ends in
// ApplyDamage, so every kill is counted once.
//
// Hooks for the game:
//   onEnabledHook(enemy) — runs every time the component is enabled (a re-enabled enemy runs it
//                          again); the game raises `hitPoints` and sets `initialHitPoints` there.
//   onKilledHook(enemy)  — the first step of a death, see ApplyDamage.
//
// ApplyDamage on an enemy whose hit points are already 0 or less does nothing. When it brings
// them to 0 or below, in this order:
//   1. onKilledHook runs (the game counts the kill and ends any slow motion);
//   2. `deathEvent` is raised, the enemy's audio sources are stopped and the kit's own death
//      handling runs: its AI and attack stop, and `deadReplacement` (a template path), when set,
//      is put in its place while the enemy object is hidden; otherwise the body stays as it fell;
//   3. every object in `enemiesRig` is tagged "Untagged", so no bullet or aim stops at it again.
// The game time of the death is kept (deathTime), so the body's fall runs from that moment.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace ms {

class EnemyDamage final : public Component {
 public:
  float hitPoints = 100;
  float initialHitPoints = 100;  // the full health the kit compares with; taken from hitPoints on creation
  WidgetEvent<> deathEvent;      // listeners set in the scene
  std::string deadReplacement;   // template path of the corpse to put in place; empty keeps the body
  std::vector<Ref<GameObject>> enemiesRig;  // the body's colliders and bones, untagged on death

  // The game's hooks above, one set per engine (a new engine starts with none).
  struct Hooks {
    std::function<void(EnemyDamage&)> onEnabledHook;
    std::function<void(EnemyDamage&)> onKilledHook;
  };
  static Hooks& hooks(Engine& engine);

  void Awake() override;
  void OnEnable() override;

  // `hitBody` is the body part or rigid body that was hit, if any; `force` its push.
  void ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition, Transform* attacker, bool isPlayer,
                   bool isExplosion, Component* hitBody, float force);
  bool isDead() const { return hitPoints <= 0; }
  // The game time at which the last death happened; meaningful while isDead().
  double deathTime() const { return deathTime_; }
  // The game time of the last damage taken, so a frontend can flash the body; -inf before any.
  double lastHitTime() const { return lastHitTime_; }

 private:
  void Die();
  void StopAudio();
  void UntagRig();

  double deathTime_ = 0;
  double lastHitTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace ms
