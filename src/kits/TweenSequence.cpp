#include "kits/TweenSequence.h"

#include "kits/PropertyTweener.h"
#include "kits/SequenceTweener.h"
#include "kits/Tween.h"

namespace ms {

TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (core_ && tween.core_) core_->Append(tween.core_);
  return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

TweenSequence& TweenSequence::SetIgnoreTimeScale(bool ignore) {
  if (core_) core_->ignoreTimeScale = ignore;
  return *this;
}

void TweenSequence::Kill() {
  if (core_) core_->Kill();
}

bool TweenSequence::IsActive() const { return core_ && core_->active(); }

}  // namespace ms
