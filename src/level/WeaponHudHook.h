#pragma once
// Ties each player weapon to the mission controller, so that it fires by itself at whatever the
// crosshair rests on while automatic fire is on. The kit keeps the ammunition label.

namespace ms {

class Engine;
class Weapon;

class WeaponHudHook {
 public:
  static void Install(Engine& engine);
  // The weapon's first frame: the controller on the object tagged "GameUI".
  static void OnWeaponStart(Weapon& weapon);
  // Every running frame: whether the weapon may fire by itself.
  static bool AutoFire(Weapon& weapon);
};

}  // namespace ms
