#pragma once
// The shooter kit's guns and wounds play no one-shots of their own, so the window hears them from
// the game's state: a weapon whose magazine lost bullets fired a shot, and a drop in an enemy's or
// the player's hit points is a hit. A magazine refilled or hit points raised (a reload, the game
// toughening its enemies) make no sound.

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
  // Adds to `heard` a shot for each weapon fired and a hit for each body wounded since the last look.
  void Follow(const Engine& engine, std::vector<Effect>& heard);

 private:
  // The value `component` showed at the last look (its present one the first time), now `value`.
  float Previous(Component& component, float value);

  // Keyed by address; the reference tells when the component is gone.
  std::map<const Component*, std::pair<Ref<Component>, float>> last_;
};

}  // namespace ms
