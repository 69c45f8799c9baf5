/*
 * Feeds the particle system the real time that passed between two updates.
 */
#include "level/UnScaledTime.h"

#include "platform/core/Engine.h"

namespace ms {

void UnScaledTime::Awake() { particles = gameObject().GetComponent<ParticleSystem>(); }

// The first reading is taken here so that the first step covers only the time since Start, not
// since the clock's zero.
void UnScaledTime::Start() { lastTime = engine().time().realTime(); }

void UnScaledTime::Update() {
  const double now = engine().time().realTime();
  if (ParticleSystem* system = particles.get()) system->Simulate(static_cast<float>(now - lastTime), true, false);
  lastTime = now;
}

const FieldTable& UnScaledTime::fields() const {
  static const FieldTable table = {
      MS_FIELD(UnScaledTime, lastTime),
  };
  return table;
}

}  // namespace ms
