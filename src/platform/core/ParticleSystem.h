#pragma once
// A particle emitter: emits particles at a steady rate, moves them by their velocity and gravity
// and lets them die at the end of their lifetime. It plays on game time each frame; Simulate
// advances it by a given time instead and pauses it, so a host can drive it on another clock.
// Deterministic: the same settings and steps give the same particles.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms {

struct Particle {
  Vector3 position;  // relative to the emitter
  Vector3 velocity;
  float age = 0;
};

class ParticleSystem final : public Component {
 public:
  float emissionRate = 10;     // particles per second
  float startLifetime = 2;     // seconds
  float duration = 0;          // seconds it emits for after a start, a burst; 0 emits for ever
  float startSpeed = 1;        // units per second
  float spread = 0.3f;         // sideways share of the start velocity, 0 = straight up the local axis
  float gravity = 0;           // units per second squared, downwards
  int maxParticles = 200;
  bool playOnAwake = true;

  void Awake() override;
  void Update() override;

  void Play();
  void Pause();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return !playing_; }
  // Advances this system by `seconds` (and the systems on its children, when asked), then pauses
  // it; `restart` first clears the particles and the running time.
  void Simulate(float seconds, bool withChildren = true, bool restart = false);

  // Seconds this system has been simulated since it last started.
  float time() const { return static_cast<float>(time_); }
  const std::vector<Particle>& particles() const { return particles_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

 private:
  void Advance(float seconds);
  void Emit();

  std::vector<Particle> particles_;
  double time_ = 0;
  std::uint32_t emitted_ = 0;  // since the start; also spreads successive particles round the axis
  bool playing_ = false;
};

}  // namespace ms
