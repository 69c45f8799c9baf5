#pragma once
// What the first-person feedback is worked out from: the gun in the player's hands and how far a
// flash has faded since the moment the game recorded.

namespace ms {

class Engine;
class Weapon;

// The weapon the player holds now (the inventory shows only that one), or nullptr.
const Weapon* WeaponInHand(const Engine& engine);

// 1 at the moment, falling to 0 over `seconds` after it; 0 before it and after.
inline float FadeOver(double age, double seconds) {
  return age >= 0 && age < seconds ? static_cast<float>(1 - age / seconds) : 0.0f;
}

}  // namespace ms
