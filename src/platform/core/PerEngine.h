#pragma once
// A static field whose value belongs to one engine: the `instance` of a manager, a once-per-run
// flag, state shared by every copy of a component in one run. Each engine keeps its own value in
// its slots, made from the field's initial value the first time that engine reaches it, so two
// engines side by side never see each other's, and a new engine starts afresh. The field reads and
// writes the value of the engine this thread runs: the one whose frame, callback or scene change is
// under way, else the one that ran last (where tests and tools call handlers between frames).

#include <cassert>
#include <cstddef>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/SlotStore.h"

namespace ms {

namespace detail {
// The slots of the engine this thread runs; a fault in the caller when no engine exists here.
SlotStore& RunningEngineSlots();
}  // namespace detail

template <class T>
class PerEngine {
 public:
  PerEngine() = default;
  explicit PerEngine(T initial) : initial_(std::move(initial)) {}
  PerEngine(const PerEngine&) = delete;
  PerEngine& operator=(const PerEngine&) = delete;

  T& value() const { return detail::RunningEngineSlots().Field(index_, initial_); }
  operator T&() const { return value(); }
  PerEngine& operator=(T v) {
    value() = std::move(v);
    return *this;
  }
  template <class U>
  PerEngine& operator+=(const U& delta) {
    value() += delta;
    return *this;
  }
  template <class U>
  PerEngine& operator-=(const U& delta) {
    value() -= delta;
    return *this;
  }

 private:
  const std::size_t index_ = SlotStore::NewFieldIndex();
  const T initial_{};
};

// An engine's `instance`: reads like the weak reference it holds.
template <class T>
class PerEngine<Ref<T>> {
 public:
  PerEngine() = default;
  PerEngine(const PerEngine&) = delete;
  PerEngine& operator=(const PerEngine&) = delete;

  Ref<T>& value() const { return detail::RunningEngineSlots().Field(index_, Ref<T>()); }
  operator const Ref<T>&() const { return value(); }
  PerEngine& operator=(Ref<T> target) {
    value() = std::move(target);
    return *this;
  }
  PerEngine& operator=(T* target) { return *this = Ref<T>(target); }
  PerEngine& operator=(std::nullptr_t) { return *this = Ref<T>(); }

  T* get() const { return value().get(); }
  T* operator->() const { return value().operator->(); }
  T& operator*() const { return *value(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const PerEngine& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  const std::size_t index_ = SlotStore::NewFieldIndex();
};

}  // namespace ms
