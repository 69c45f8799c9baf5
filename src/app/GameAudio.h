#pragma once
// What the game asks to hear, handed to the mixer after each frame: every one-shot the audio
// sources played since the last look, once, as the effect its clip stands for; the music loop
// while a looping source plays and its object is shown (the music switches hide those objects);
// the shots and hits of the fight (see CombatSounds.h); the listener volume the sound switch and
// the pause set, over all of it. A sound asked for more than once in a frame plays once, at the
// loudest gain asked: the same samples at the same instant would only play louder.

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/CombatSounds.h"
#include "app/SoundBank.h"

namespace ms {

class Engine;
class Mixer;

// The effect a clip of the game's sounds like; nothing for clips the window has no sound for.
std::optional<Effect> EffectOfClip(std::string_view clip);

class GameAudio {
 public:
  void Follow(Engine& engine, Mixer& mixer);

 private:
  std::size_t heard_ = 0;  // one-shots of the engine's record already handed on
  CombatSounds combat_;
};

}  // namespace ms
