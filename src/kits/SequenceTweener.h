#pragma once
// Tweens played one after another: each step starts when the one before it completes, taking its
// start value then. A step that ends without completing (killed, or its target destroyed) ends
// the whole sequence, silently.

#include <functional>
#include <memory>
#include <vector>

#include "kits/Tweener.h"

namespace ms {

class SequenceTweener final : public Tweener {
 public:
  std::function<void()> onComplete;  // runs once, after the last step completed

  void Append(std::shared_ptr<Tweener> step);
  Advanced Advance(double dt) override;
  // Ends the sequence and every step not yet done.
  void Kill() override;

 private:
  std::vector<std::shared_ptr<Tweener>> steps_;
  std::size_t current_ = 0;
};

}  // namespace ms
