#pragma once
// SDK notifications may arrive after the component that subscribed is gone (a rewarded ad that
// closes after its scene was left): the handler is bound through a weak reference and skipped then.

#include <functional>

#include "platform/core/Object.h"

namespace ms {

template <class T, class... A>
std::function<void(A...)> BindAdHandler(T* target, void (T::*method)(A...)) {
  return [ref = Ref<T>(target), method](A... args) {
    if (T* t = ref.get()) (t->*method)(args...);
  };
}

}  // namespace ms
