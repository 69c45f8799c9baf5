#pragma once
// The engine's clocks. Real time advances by each frame's real delta; game time by that delta
// times the time scale. Game code reads time only through here, never from the wall clock.

#include <cassert>
#include <cstdint>

namespace ms {

class Clock {
 public:
  // Seconds of real time since the app started.
  double realTime() const { return realTime_; }
  // Seconds of game time since the app started.
  double gameTime() const { return gameTime_; }
  // This frame's game-time delta (real delta times the time scale).
  float deltaTime() const { return deltaTime_; }
  // This frame's real delta, whatever the time scale.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) {
    assert(scale >= 0 && "Time scale must not be negative; use 0 to freeze game time.");
    timeScale_ = scale < 0 ? 0 : scale;
  }

  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) {
    assert(seconds > 0 && "Need a positive fixed delta time!");
    fixedDeltaTime_ = seconds;
  }

  // Frame-rate cap and vertical sync as the game asked for them; the host paces frames.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count) { vSyncCount_ = count; }

  // The engine's frame start: advance both clocks by one frame of `realDelta` seconds.
  void BeginFrame(double realDelta) {
    assert(realDelta >= 0 && "Need a non-negative frame delta!");
    ++frameCount_;
    realTime_ += realDelta;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    const double gameDelta = realDelta * static_cast<double>(timeScale_);
    gameTime_ += gameDelta;
    deltaTime_ = static_cast<float>(gameDelta);
  }

 private:
  double realTime_ = 0;
  double gameTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
  std::uint64_t frameCount_ = 0;
};

}  // namespace ms
