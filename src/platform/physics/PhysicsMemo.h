#pragma once
// One caller's last question to the physics world and its answer, given again without asking while
// the caller asks the same question (to the bit) and nothing a ray could meet has changed since
// (PhysicsWorld::version): an enemy that keeps watching a player it cannot see, a sweep that keeps
// looking at a still view. A collider or object in the answer stays valid while it is given again.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/physics/PhysicsWorld.h"

namespace ms {

// `Question` is a plain struct of numbers and pointers without padding (assert it where it is
// declared), compared byte for byte.
template <class Question, class Answer>
class PhysicsMemo {
  static_assert(std::is_trivially_copyable_v<Question>, "a question is compared bit for bit");

 public:
  // The answer to `question`: the kept one, or `ask()` (which must answer from the physics world
  // and the question alone), then kept.
  template <class Ask>
  const Answer& Get(const PhysicsWorld& physics, const Question& question, Ask&& ask) {
    const std::uint64_t version = physics.version();
    if (physics_ != &physics || version_ != version || std::memcmp(&question_, &question, sizeof(Question)) != 0) {
      answer_ = ask();
      physics_ = &physics;
      version_ = version;
      question_ = question;
    }
    return answer_;
  }

 private:
  const PhysicsWorld* physics_ = nullptr;  // none until the first question
  std::uint64_t version_ = 0;
  Question question_{};
  Answer answer_{};
};

}  // namespace ms
