/*
 * Records one-shots instead of playing them, stamped with the object's name and the frame; a null
 * clip is recorded under an empty name.
 */
#include "platform/core/Audio.h"

#include "platform/core/Engine.h"

namespace ms {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;  // a hidden source plays nothing
  engine().audio().Record({gameObject().name(), oneShot ? oneShot->name : std::string(), volumeScale,
                           engine().time().frameCount()});
}

bool AudioSource::isPlaying() const { return playing_ && isActiveAndEnabled(); }

}  // namespace ms
