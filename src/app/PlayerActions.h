#pragma once
// What a player's keys and on-screen buttons do besides tapping widgets: the phone's back button
// and the reload button. The window's keyboard and the browser's touch controls share them.

namespace ms {

class Engine;

// The live component that offers `OnPause` gets it, as from the phone's back button; false when
// none does (no mission is running).
bool CallPause(Engine& engine);

// The weapon in the player's hand starts reloading.
void ReloadWeaponInHand(Engine& engine);

}  // namespace ms
