#include "app/GameAudio.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/Mixer.h"
#include "platform/core/Audio.h"
#include "platform/core/Engine.h"

namespace ms {

std::optional<Effect> EffectOfClip(std::string_view clip) {
  static constexpr std::array<std::pair<std::string_view, Effect>, 4> kClips{{
      {"click", Effect::Click},
      {"bonus", Effect::Click},
      {"BulletShot", Effect::Shot},
      {"BulletImpact", Effect::Hit},
  }};
  for (const auto& [name, effect] : kClips)
    if (name == clip) return effect;
  return std::nullopt;
}

void GameAudio::Follow(Engine& engine, Mixer& mixer) {
  const auto& shots = engine.audio().oneShots();
  for (; heard_ < shots.size(); ++heard_)
    if (const auto effect = EffectOfClip(shots[heard_].clip)) mixer.PlayOnce(*effect, shots[heard_].volumeScale);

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
