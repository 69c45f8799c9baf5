#pragma once
// What the tween runner plays: a single tween or a sequence of them. Shared between the runner,
// the handles the game keeps and, for a step, its sequence.

#include <cstdint>

namespace ms {

class Tweener {
 public:
  enum class State { Waiting, Playing, Completed, Ended };  // Ended: killed, or its target is gone
  struct Advanced {
    State state;
    double leftover = 0;  // of the time given, what was not needed to complete
  };

  virtual ~Tweener() = default;

  // Moves on by `dt` seconds of its clock; completion callbacks run from here.
  virtual Advanced Advance(double dt) = 0;
  // Stops where it stands; no completion callback.
  virtual void Kill() { state_ = State::Ended; }

  State state() const { return state_; }
  bool active() const { return state_ == State::Waiting || state_ == State::Playing; }

  bool ignoreTimeScale = false;    // counts real time, so it runs on while the game is paused
  bool nested = false;             // played by a sequence, not by the runner
  std::uint64_t createdFrame = 0;  // the runner starts it in the frame after this one

 protected:
  State state_ = State::Waiting;
};

}  // namespace ms
