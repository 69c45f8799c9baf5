#include "platform/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace ms {

namespace {
// The golden angle spreads successive particles evenly round the emitter's axis without a random
// stream, so every run draws the same plume.
constexpr float kGoldenAngle = 2.39996323f;
// Long steps are cut into pieces no longer than this, so a big catch-up moves particles as a run
// of frames would.
constexpr float kLongestStep = 0.1f;
// Sums of frame times are not exact; a particle due within this much counts as due.
constexpr double kTimeEpsilon = 1e-4;
}  // namespace

void ParticleSystem::Awake() { playing_ = playOnAwake; }

void ParticleSystem::Update() {
  if (playing_) Advance(engine().time().deltaTime());
}

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Pause() { playing_ = false; }

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  std::vector<ParticleSystem*> systems;
  if (withChildren) gameObject().GetComponentsInChildren(systems, true);
  else systems.push_back(this);
  for (ParticleSystem* system : systems) {
    if (restart) {
      system->particles_.clear();
      system->time_ = 0;
      system->emitted_ = 0;
    }
    system->Advance(seconds);
    system->playing_ = false;
  }
}

void ParticleSystem::Advance(float seconds) {
  while (seconds > 0) {
    const float step = std::min(seconds, kLongestStep);
    seconds -= step;
    time_ += step;
    for (Particle& p : particles_) {
      p.velocity.y -= gravity * step;
      p.position += p.velocity * step;
      p.age += step;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age + kTimeEpsilon >= startLifetime; });
    // As many particles as the running time calls for at the rate, counted from the start.
    const double emitting = duration > 0 ? std::min(time_, static_cast<double>(duration)) : time_;
    const auto due = static_cast<std::uint32_t>(std::floor(emitting * emissionRate + kTimeEpsilon));
    while (emitted_ < due) Emit();
  }
}

void ParticleSystem::Emit() {
  const float angle = kGoldenAngle * static_cast<float>(emitted_++);
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Vector3 direction = Vector3{spread * std::cos(angle), 1, spread * std::sin(angle)}.Normalized();
  particles_.push_back({{}, direction * startSpeed, 0});
}

}  // namespace ms
