/*
 * Passes a tween's player on to the sequence's player, which marks it as nested so that the runner
 * drops it; an empty handle on either side makes the call do nothing.
 */
#include "kits/TweenSequence.h"

#include "kits/PropertyTweener.h"
#include "kits/SequenceTweener.h"
#include "kits/Tween.h"
#include "kits/TweenHandleCalls.h"

namespace ms {

TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (core_ && tween.core_) core_->Append(tween.core_);
  return *this;
}

template class TweenHandle<TweenSequence, SequenceTweener>;

}  // namespace ms
