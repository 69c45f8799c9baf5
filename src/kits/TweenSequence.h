#pragma once
// A handle on tweens played one after another: `Tween::Sequence(engine).Append(a).Append(b)`.
// Each step starts when the one before it completes and takes its start value then; a step that
// ends without completing (killed, or its target destroyed) ends the whole sequence silently.

#include <functional>
#include <memory>

namespace ms {

class SequenceTweener;
class Tween;

class TweenSequence {
 public:
  TweenSequence() = default;  // plays nothing

  // Plays `tween` after the steps appended before it, on the sequence's clock. Append tweens just
  // created: a tween of duration 0 has set its end value already, and takes no time in its turn.
  TweenSequence& Append(const Tween& tween);
  // Runs once, after the last step completed.
  TweenSequence& OnComplete(std::function<void()> callback);
  // Counts real time, so the sequence runs on while the game-time scale is 0.
  TweenSequence& SetIgnoreTimeScale(bool ignore = true);
  // Stops where it stands; the steps not yet done never run, and nothing is called back.
  void Kill();
  // Still waiting for its first frame or playing.
  bool IsActive() const;

 private:
  friend class Tween;
  explicit TweenSequence(std::shared_ptr<SequenceTweener> core) : core_(std::move(core)) {}
  std::shared_ptr<SequenceTweener> core_;
};

}  // namespace ms
