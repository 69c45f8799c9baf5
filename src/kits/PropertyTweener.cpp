#include "kits/PropertyTweener.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace ms {

namespace {
// Frame deltas are floats; a tween whose frames add up to its duration within this ends with them.
constexpr double kEndTolerance = 1e-6;
}  // namespace

PropertyTweener::PropertyTweener(std::unique_ptr<TweenTrack> track, float duration)
    : track_(std::move(track)), duration_(std::max(0.0f, duration)) {
  assert(duration >= 0 && "A tween needs a duration of 0 or more seconds; 0 sets the end value at once.");
}

void PropertyTweener::ApplyEndNow() {
  if (!track_->Apply(1)) state_ = State::Ended;
}

Tweener::Advanced PropertyTweener::Advance(double dt) {
  if (state_ == State::Completed) return {state_, dt};  // a step that was already done takes no time
  if (state_ == State::Ended) return {state_};
  if (state_ == State::Waiting) {
    if (!track_->Begin()) return End();
    state_ = State::Playing;
  }
  elapsed_ += dt;
  if (elapsed_ + kEndTolerance < duration_) {
    const float t = static_cast<float>(elapsed_ / duration_);
    if (!track_->Apply(Eased(ease, t))) return End();
    return {state_};
  }
  if (!track_->Apply(1)) return End();
  state_ = State::Completed;
  if (auto callback = std::exchange(onComplete, nullptr)) callback();
  return {State::Completed, std::max(0.0, elapsed_ - duration_)};
}

Tweener::Advanced PropertyTweener::End() {
  state_ = State::Ended;
  return {state_};
}

}  // namespace ms
