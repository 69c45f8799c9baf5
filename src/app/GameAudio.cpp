/*
 * Gathers a frame's sounds before any is played: new one-shots and the fight's effects go into one
 * map, which is then handed to the mixer. Music and listener volume are set on each call, so the
 * mixer also learns when no looping source plays.
 */
#include "app/GameAudio.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "app/Mixer.h"
#include "platform/core/Audio.h"
#include "platform/core/Engine.h"

namespace ms {

std::optional<Effect> EffectOfClip(std::string_view clip) {
  static constexpr std::array<std::pair<std::string_view, Effect>, 4> kClips{{
      {"clickSound", Effect::Click},
      {"bonusSound", Effect::Click},
      {"shotsound", Effect::Shot},
      {"clipshoot", Effect::Hit},
  }};
  for (const auto& [name, effect] : kClips)
    if (name == clip) return effect;
  return std::nullopt;
}

void GameAudio::Follow(Engine& engine, Mixer& mixer) {
  std::map<Effect, float> frame;  // each effect of this frame at its loudest gain
  const auto ask = [&frame](Effect effect, float gain) {
    // The first request stores its gain and a later one can only raise it: 0.4 then 0.7 plays once
    // at 0.7.
    const auto [at, added] = frame.try_emplace(effect, gain);
    if (!added) at->second = std::max(at->second, gain);
  };
  const auto& shots = engine.audio().oneShots();
  // Moves past clips without an effect too, so no entry is looked at twice; this relies on the
  // record only growing at its end.
  for (; heard_ < shots.size(); ++heard_)
    if (const auto effect = EffectOfClip(shots[heard_].clip)) ask(*effect, shots[heard_].volumeScale);
  std::vector<Effect> fight;
  combat_.Follow(engine, fight);
  for (const Effect effect : fight) ask(effect, 1);
  for (const auto& [effect, gain] : frame) mixer.PlayOnce(effect, gain);

  bool music = false;
  float musicGain = 0;
  for (const AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
    if (!source->loop || !source->isPlaying()) continue;
    music = true;
    musicGain = std::max(musicGain, source->volume);
  }
  mixer.SetMusic(music, musicGain);
  mixer.SetVolume(engine.audio().listenerVolume());
}

}  // namespace ms
