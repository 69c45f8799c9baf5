#pragma once
// Calling out to a list of listeners that the calls themselves may add to.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

namespace ms {

// Calls each function of `list` in order, those that the calls add included, each from its own
// copy: a call that adds to the list may move its elements, never the one that is running.
template <class... Args>
void CallEach(const std::vector<std::function<void(Args...)>>& list, std::type_identity_t<Args>... args) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::function<void(Args...)> call = list[i];
    call(args...);
  }
}

}  // namespace ms
