#pragma once
// An enemy soldier's mind: it turns to face the player and, while the player is in range and in
// sight (a ray from its eyes to the player's chest meets the player before anything else), has
// its attack component shoot. A dead player ends the fight; a dead enemy's death handling stops it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsMemo.h"

namespace ms {

class EnemyAttack;
class FPSPlayer;

class EnemyAI final : public Component {
 public:
  Ref<FPSPlayer> target;                 // the player; looked up by its tag when unset
  float attackRange = 40;
  float turnSpeed = 360;                 // degrees per second
  float eyeHeight = 1.6f;                // above the enemy's position
  float targetHeight = 1.2f;             // above the player's position, where the ray aims
  std::uint32_t sightMask = 0xFFFFFFFFu; // layers that block or reveal the player

  void Start() override;
  void Update() override;

  bool InRange() const;
  bool InSight() const;

 private:
  // What one turn starts from and where it ends. An enemy facing a player who stands still comes
  // to rest on one rotation, or to a few it goes round, the angle's rounding being what it is; the
  // last few turns are kept so that those are not worked out again every frame.
  struct TurnAsked {
    Vector3 from;
    Vector3 toward;
    Quaternion facing;
    float deltaTime = 0;
    float turnSpeed = 0;
  };
  static_assert(sizeof(TurnAsked) == 12 * sizeof(float), "a turn is compared byte for byte");
  struct Turn {
    TurnAsked asked;
    std::optional<Quaternion> result;  // none: too close to turn at all
    std::uint8_t next = 0;             // the kept turn asked for on the frame after this one
  };
  static constexpr std::size_t kTurnsKept = 4;

  void TurnTowardTarget(float deltaTime);
  // The rotation that turns this enemy toward `toward` from where it stands and faces now.
  std::optional<Quaternion> TurnedRotation(const TurnAsked& asked) const;

  // A look from the eyes to the chest of the player's object: the player is in sight when the
  // two meet, else when the ray's first hit is part of the player.
  struct SightLine {
    Vector3 eye;
    Vector3 chest;
    std::uint32_t mask = 0;
    std::uint32_t unused = 0;  // where padding would be: a line is compared byte for byte
    const GameObject* player = nullptr;
  };
  static_assert(sizeof(SightLine) == 2 * sizeof(Vector3) + 2 * sizeof(std::uint32_t) + sizeof(void*));
  bool Look(const SightLine& line) const;

  // A turn that left the rotation as it was, and what it was asked from: while neither this enemy
  // nor the player has moved since (their transforms' change stamps) and the frame time and turn
  // speed are the same, the next turn is the same question and leaves it again.
  struct Rest {
    const Transform* target = nullptr;
    std::uint64_t stamp = 0;
    std::uint64_t targetStamp = 0;
    float deltaTime = 0;
    float turnSpeed = 0;
    bool holds = false;
  };
  Rest rest_;
  // A blocked enemy looks again every frame, mostly along the same line at the same crowd.
  mutable PhysicsMemo<SightLine, bool> sight_;
  Ref<EnemyAttack> attack_;  // the object's gun, looked up again once it is gone
  std::array<Turn, kTurnsKept> turns_{};
  std::uint8_t turnsKept_ = 0;
  std::uint8_t nextTurn_ = 0;  // the kept turn to replace next
  std::uint8_t lastTurn_ = 0;  // the turn taken last frame
};

}  // namespace ms
