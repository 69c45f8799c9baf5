/*
 * Turns hits into lost hit points and, on the hit that uses them up, runs the death steps. The hit
 * points alone decide between alive and dead, so raising them above 0 lets the enemy be hurt and
 * die again.
 */
#include "kits/EnemyDamage.h"

#include <string>
#include <vector>

#include "kits/EnemyAI.h"
#include "kits/EnemyAttack.h"
#include "kits/KitTags.h"
#include "platform/core/Audio.h"
#include "platform/core/Engine.h"

namespace ms {

// Code that raises hitPoints later must set this too: at 150 of 100 the clamped health bar stays
// full until 50 points are lost.
void EnemyDamage::Awake() { initialHitPoints = hitPoints; }

void EnemyDamage::OnEnable() {
  if (const auto& hook = hooks(engine()).onEnabledHook) hook(*this);
}

void EnemyDamage::ApplyDamage(float damage, Vector3 /*direction*/, Vector3 /*attackerPosition*/,
                              Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                              Component* /*hitBody*/, float /*force*/) {
  // The hit points are already lowered when the hook and listeners run, so a hit they cause
  // returns here instead of starting a second death.
  if (hitPoints <= 0) return;
  hitPoints -= damage;
  lastHitTime_ = engine().time().gameTime();
  if (hitPoints > 0) return;
  deathTime_ = engine().time().gameTime();
  if (const auto& hook = hooks(engine()).onKilledHook) hook(*this);
  deathEvent.Invoke();
  StopAudio();
  Die();
  UntagRig();
}

void EnemyDamage::Die() {
  GameObject& self = gameObject();
  if (auto* ai = self.GetComponent<EnemyAI>()) ai->SetEnabled(false);
  if (auto* attack = self.GetComponent<EnemyAttack>()) attack->SetEnabled(false);
  if (deadReplacement.empty()) return;
  if (GameObject* corpse = engine().resources().Instantiate(engine(), deadReplacement)) {
    corpse->transform().SetPosition(transform().position());
    corpse->transform().SetRotation(transform().rotation());
    // Hidden only once a corpse exists; otherwise the body stays in view.
    self.SetActive(false);
  }
}

void EnemyDamage::StopAudio() {
  std::vector<AudioSource*> sources;
  gameObject().GetComponentsInChildren(sources, true);
  for (AudioSource* source : sources) source->Stop();
}

void EnemyDamage::UntagRig() {
  for (const Ref<GameObject>& part : enemiesRig)
    if (GameObject* object = part.get()) object->SetTag(std::string(kittags::Untagged));
}

EnemyDamage::Hooks& EnemyDamage::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
