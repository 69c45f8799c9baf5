#include "app/CombatSounds.h"

#include <algorithm>
#include <utility>

#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/Weapon.h"
#include "platform/core/Engine.h"

namespace ms {

float CombatSounds::Previous(Component& component, float value) {
  auto [at, added] = last_.try_emplace(&component, Ref<Component>(&component), value);
  return std::exchange(at->second.second, value);
}

void CombatSounds::Follow(const Engine& engine, std::vector<Effect>& heard) {
  // Forget the destroyed first, so a new component at a freed address starts afresh.
  std::erase_if(last_, [](const auto& entry) { return entry.second.first.get() == nullptr; });
  for (Weapon* weapon : engine.FindObjectsOfType<Weapon>()) {
    const int fired = static_cast<int>(Previous(*weapon, static_cast<float>(weapon->bulletsLeft))) - weapon->bulletsLeft;
    for (int i = 0; i < std::min(fired, kMostShotsAFrame); ++i) heard.push_back(Effect::Shot);
  }
  const auto wounded = [&](Component& body, float hitPoints) {
    if (hitPoints < Previous(body, hitPoints)) heard.push_back(Effect::Hit);
  };
  for (EnemyDamage* enemy : engine.FindObjectsOfType<EnemyDamage>()) wounded(*enemy, enemy->hitPoints);
  for (FPSPlayer* player : engine.FindObjectsOfType<FPSPlayer>()) wounded(*player, player->hitPoints);
}

}  // namespace ms
