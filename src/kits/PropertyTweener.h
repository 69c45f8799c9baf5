#pragma once
// One tween: moves one property of one target from the value it has when the tween starts to an
// end value over a duration, along an ease curve.

#include <functional>
#include <memory>

#include "kits/Easing.h"
#include "kits/TweenTrack.h"
#include "kits/Tweener.h"

namespace ms {

class PropertyTweener final : public Tweener {
 public:
  PropertyTweener(std::unique_ptr<TweenTrack> track, float duration);

  Ease ease = Ease::OutQuad;
  std::function<void()> onComplete;  // runs once, when the end value has been set

  Advanced Advance(double dt) override;
  // Sets the end value now, for a tween of no duration ("set at once"); the tween still completes,
  // and calls back, on its first advance.
  void ApplyEndNow();

 private:
  Advanced End();

  std::unique_ptr<TweenTrack> track_;
  double duration_;
  double elapsed_ = 0;
};

}  // namespace ms
