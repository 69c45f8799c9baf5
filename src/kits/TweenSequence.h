#pragma once
// A handle on tweens played one after another: `Tween::Sequence(engine).Append(a).Append(b)`.
// Each step starts when the one before it completes and takes its start value then; a step that
// ends without completing (killed, or its target destroyed) ends the whole sequence silently.

#include <memory>

#include "kits/TweenHandle.h"

namespace ms {

class SequenceTweener;
class Tween;

class TweenSequence : public TweenHandle<TweenSequence, SequenceTweener> {
 public:
  TweenSequence() = default;  // plays nothing

  // Plays `tween` after the steps appended before it, on the sequence's clock. Append tweens just
  // created: a tween of duration 0 has set its end value already, and takes no time in its turn.
  TweenSequence& Append(const Tween& tween);

 private:
  friend class Tween;
  explicit TweenSequence(std::shared_ptr<SequenceTweener> core) : TweenHandle(std::move(core)) {}
};

}  // namespace ms
