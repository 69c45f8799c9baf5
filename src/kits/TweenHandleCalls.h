#pragma once
// The calls of TweenHandle, for the files that instantiate it with a complete player type.

#include "kits/TweenHandle.h"

namespace ms {

template <class Self, class Core>
Self& TweenHandle<Self, Core>::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return static_cast<Self&>(*this);
}

template <class Self, class Core>
Self& TweenHandle<Self, Core>::SetIgnoreTimeScale(bool ignore) {
  if (core_) core_->ignoreTimeScale = ignore;
  return static_cast<Self&>(*this);
}

template <class Self, class Core>
void TweenHandle<Self, Core>::Kill() {
  if (core_) core_->Kill();
}

template <class Self, class Core>
bool TweenHandle<Self, Core>::IsActive() const {
  return core_ && core_->active();
}

}  // namespace ms
