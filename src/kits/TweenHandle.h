#pragma once
// What a tween and a sequence of tweens share as handles the game keeps: a callback on completion,
// game or real time, stopping, and whether it still plays. An empty handle plays nothing and
// ignores every call. The calls are defined once, in TweenHandleCalls.h, for the two handles.

#include <functional>
#include <memory>

namespace ms {

template <class Self, class Core>
class TweenHandle {
 public:
  // Runs once when it completes: a tween right after its end value is set, a sequence after its
  // last step.
  Self& OnComplete(std::function<void()> callback);
  // Counts real time, so it runs on while the game-time scale is 0.
  Self& SetIgnoreTimeScale(bool ignore = true);
  // Stops where it stands; nothing is called back, and a sequence's steps not yet done never run.
  void Kill();
  // Still waiting for its first frame or playing.
  bool IsActive() const;

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  std::shared_ptr<Core> core_;
};

}  // namespace ms
