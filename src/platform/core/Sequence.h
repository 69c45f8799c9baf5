#pragma once
// Timed sequences: C++20 coroutines hosted by a component. A sequence runs at once up to its first
// wait, then the engine resumes it when the wait is over. Every wait names its clock.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace ms {

class SequenceScheduler;

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;                 // on the wait's own clock
    std::uint64_t parkedFrame = 0;    // frame in which the wait began
    bool parkedAtEndOfFrame = false;  // began while end-of-frame waits were being resumed
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler that will own it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
// Common body of the four awaitables: park the sequence on the scheduler with a wait.
void Park(Sequence::Handle handle, WaitKind kind, double seconds);

template <WaitKind Kind>
struct Wait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const { Park(handle, Kind, seconds); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame : detail::Wait<WaitKind::NextFrame> {};
// Resumes once this many seconds of game time (scaled by the time scale) have passed.
struct WaitForGameSeconds : detail::Wait<WaitKind::GameSeconds> {
  explicit WaitForGameSeconds(double s) { seconds = s; }
};
// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitForRealSeconds : detail::Wait<WaitKind::RealSeconds> {
  explicit WaitForRealSeconds(double s) { seconds = s; }
};
// Resumes at the end of this frame, after LateUpdate and drawing.
struct EndOfFrame : detail::Wait<WaitKind::EndOfFrame> {};

}  // namespace ms
