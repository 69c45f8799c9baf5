#pragma once
// The value a tween moves: one property of one target, held by a weak reference so that a
// destroyed target ends the tween instead of being written to.

#include "platform/core/Object.h"

namespace ms {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Takes the target's current value as the start; false once the target is gone.
  virtual bool Begin() = 0;
  // Sets the value `eased` of the way from start to end (exactly the end at 1, without needing a
  // start); false once the target is gone.
  virtual bool Apply(float eased) = 0;
};

template <class Target, class Value>
class PropertyTrack final : public TweenTrack {
 public:
  using Getter = Value (*)(const Target&);
  using Setter = void (*)(Target&, Value);

  PropertyTrack(Target& target, Value end, Getter get, Setter set)
      : target_(&target), end_(end), get_(get), set_(set) {}

  bool Begin() override {
    Target* target = target_.get();
    if (!target) return false;
    start_ = get_(*target);
    return true;
  }

  bool Apply(float eased) override {
    Target* target = target_.get();
    if (!target) return false;
    // Written so that 0 gives the start and 1 the end exactly.
    set_(*target, eased == 1 ? end_ : start_ * (1 - eased) + end_ * eased);
    return true;
  }

 private:
  Ref<Target> target_;
  Value start_{};
  Value end_;
  Getter get_;
  Setter set_;
};

}  // namespace ms
