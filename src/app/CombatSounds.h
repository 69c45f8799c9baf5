#pragma once
// The shooter kit's guns and wounds play no one-shots of their own, so the window hears them from
// the game's state: each bullet a weapon's magazine loses is a shot, and each drop in an enemy's
// or the player's hit points is a hit. A magazine refilled or hit points raised (a reload, the
// game toughening its enemies) make no sound.

#include <map>
#include <utility>
#include <vector>

#include "app/SoundBank.h"
#include "platform/core/Object.h"

namespace ms {

class Component;
class Engine;

class CombatSounds {
 public:
  // At most this many shots from one weapon in one frame: a long stall does not fire a volley.
  static constexpr int kMostShotsAFrame = 3;

  // Adds to `heard` the shots and hits since the last look.
  void Follow(const Engine& engine, std::vector<Effect>& heard);

 private:
  // The value `component` showed at the last look (its present one the first time), now `value`.
  float Previous(Component& component, float value);

  // Keyed by address; the reference tells when the component is gone.
  std::map<const Component*, std::pair<Ref<Component>, float>> last_;
};

}  // namespace ms
