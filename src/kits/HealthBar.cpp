#include "kits/HealthBar.h"

#include <algorithm>
#include <string>

#include "kits/EnemyDamage.h"
#include "kits/KitTags.h"
#include "platform/core/Engine.h"

namespace ms {

void HealthBar::Start() {
  if (!enemy) enemy = gameObject().GetComponent<EnemyDamage>();
  GameObject& root = FindOrCreateRoot();
  GameObject& made = engine().CreateObject(gameObject().name() + " Healthbar", &root);
  fill = &made.AddComponent<Image>();
  bar = &made;
}

void HealthBar::LateUpdate() {
  GameObject* shown = bar.get();
  if (!shown) return;
  const EnemyDamage* watched = enemy.get();
  const bool alive = watched && !watched->isDead();
  shown->SetActive(alive);
  if (!alive) return;
  shown->transform().SetPosition(watched->transform().position() + Vector3::Up() * heightOffset);
  if (Image* image = fill.get())
    image->fillAmount =
        watched->initialHitPoints > 0 ? std::clamp(watched->hitPoints / watched->initialHitPoints, 0.0f, 1.0f) : 0.0f;
}

// The bar lives under the shared root, not under its enemy: a hidden enemy must hide it too.
void HealthBar::OnDisable() {
  if (GameObject* shown = bar.get()) shown->SetActive(false);
}

void HealthBar::OnDestroy() {
  if (GameObject* shown = bar.get()) engine().Destroy(shown);
}

GameObject& HealthBar::FindOrCreateRoot() {
  // A hidden root is still the scene's root; only a missing one is made anew.
  for (GameObject* object : engine().objects())
    if (object->name() == kittags::HealthbarRoot && !object->parent()) return *object;
  GameObject& root = engine().CreateObject(std::string(kittags::HealthbarRoot));
  if (const auto& hook = hooks(engine()).onRootCreatedHook) hook(root);
  return root;
}

HealthBar::Hooks& HealthBar::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
