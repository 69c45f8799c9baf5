#include "kits/SequenceTweener.h"

#include <utility>

namespace ms {

void SequenceTweener::Append(std::shared_ptr<Tweener> step) {
  step->nested = true;
  steps_.push_back(std::move(step));
}

Tweener::Advanced SequenceTweener::Advance(double dt) {
  if (!active()) return {state_};
  state_ = State::Playing;
  while (current_ < steps_.size()) {
    const Advanced step = steps_[current_]->Advance(dt);
    if (step.state == State::Playing) return {state_};
    if (step.state == State::Ended) {
      Kill();
      return {state_};
    }
    // The time left after a step ends goes to the next, so the steps' durations add up exactly.
    dt = step.leftover;
    ++current_;
  }
  state_ = State::Completed;
  if (auto callback = std::exchange(onComplete, nullptr)) callback();
  return {state_, dt};
}

void SequenceTweener::Kill() {
  Tweener::Kill();
  for (std::size_t i = current_; i < steps_.size(); ++i) steps_[i]->Kill();
}

}  // namespace ms
