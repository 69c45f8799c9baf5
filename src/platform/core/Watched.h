#pragma once
// A public setting whose owner hears of every write: transforms keep their world pose cached and
// colliders their world shape, and drop the cache only when something they depend on changed.
// Reads look like reads of the plain value (a vector's x, y and z included); writes replace the
// whole value (`localPosition = {x, y, z}`), so no write slips past the owner.

#include <cstring>
#include <type_traits>

#include "platform/core/Math.h"

namespace ms {

// Read-only views of a value's members, for the types whose members the game reads one by one.
template <class T>
struct WatchedMembers {
  explicit WatchedMembers(const T&) {}
};

template <>
struct WatchedMembers<Vector3> {
  explicit WatchedMembers(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  const float& x;
  const float& y;
  const float& z;
};

// `Owner::OnWatchedChanged()` runs after each write.
template <class T, class Owner>
class Watched : public WatchedMembers<T> {
  static_assert(std::is_trivially_copyable_v<T>, "a watched value is compared bit for bit");

 public:
  Watched(Owner& owner, T value) : WatchedMembers<T>(value_), owner_(owner), value_(value) {}
  Watched(const Watched&) = delete;

  operator const T&() const { return value_; }
  const T& get() const { return value_; }

  // Writing the value it already holds (to the bit) changes nothing and tells no one: a turn that
  // keeps an enemy facing the player keeps everything worked out from its pose.
  Watched& operator=(const T& value) {
    if (std::memcmp(&value_, &value, sizeof(T)) == 0) return *this;
    value_ = value;
    owner_.OnWatchedChanged();
    return *this;
  }
  Watched& operator=(const Watched& other) { return *this = other.value_; }
  Watched& operator+=(const T& delta) { return *this = value_ + delta; }

 private:
  Owner& owner_;
  T value_;
};

}  // namespace ms
