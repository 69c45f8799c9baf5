/*
 * Each look compares a component's bullets or hit points with the value kept from the look before,
 * and a fall adds an effect.
 */
#include "app/CombatSounds.h"

#include <utility>

#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"

namespace ms {

float CombatSounds::Previous(Component& component, float value) {
  // try_emplace leaves an existing entry alone, so a component seen for the first time gets its
  // own present value back and makes no sound.
  const auto at = last_.try_emplace(&component, Ref<Component>(&component), value).first;
  return std::exchange(at->second.second, value);
}

void CombatSounds::Follow(const Engine& engine, std::vector<Effect>& heard) {
  // Forget the destroyed first, so a new component at a freed address starts afresh.
  std::erase_if(last_, [](const auto& entry) { return entry.second.first.get() == nullptr; });
  const auto fell = [&](Component& component, float value, Effect effect) {
    // However far the value fell, it counts once: 30 bullets down to 27 is one shot.
    if (value < Previous(component, value)) heard.push_back(effect);
  };
  for (Weapon* weapon : engine.FindObjectsOfType<Weapon>())
    fell(*weapon, static_cast<float>(weapon->bulletsLeft), Effect::Shot);
  for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>()) fell(*enemy, enemy->hitPoints, Effect::Hit);
  for (FPSPlayer* player : engine.FindObjectsOfType<FPSPlayer>()) fell(*player, player->hitPoints, Effect::Hit);
}

}  // namespace ms
