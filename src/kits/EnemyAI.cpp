#include "kits/EnemyAI.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "kits/EnemyAttack.h"
#include "kits/FPSPlayer.h"
#include "kits/KitTags.h"
#include "kits/ShotTrace.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// Is `object` the player's object or a part of it?
bool BelongsTo(const GameObject* object, const GameObject& player) {
  for (; object; object = object->parent())
    if (object == &player) return true;
  return false;
}

// Brings an angle into -180 to 180 so a turn takes the short way round: 350 becomes -10. fmod
// keeps the sign of its input, hence the correction for negative remainders.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}
}  // namespace

void EnemyAI::Start() {
  if (target) return;
  if (GameObject* player = engine().FindWithTag(kittags::Player)) target = player->GetComponent<FPSPlayer>();
}

void EnemyAI::Update() {
  FPSPlayer* player = target.get();
  if (!player || player->isDead()) return;
  TurnTowardTarget(engine().time().deltaTime());
  if (!InRange()) return;
  // The line of sight is cast only when the gun could fire on this frame.
  if (!attack_) attack_ = gameObject().GetComponent<EnemyAttack>();
  EnemyAttack* attack = attack_.get();
  if (!attack || !attack->CanShoot() || !InSight()) return;
  attack->Shoot(*player);
}

bool EnemyAI::InRange() const {
  const FPSPlayer* player = target.get();
  return player && (player->transform().position() - transform().position()).Magnitude() <= attackRange;
}

bool EnemyAI::InSight() const {
  const FPSPlayer* player = target.get();
  if (!player) return false;
  const SightLine line{transform().position() + Vector3::Up() * eyeHeight,
                       player->transform().position() + Vector3::Up() * targetHeight, sightMask, 0,
                       &player->gameObject()};
  return sight_.Get(engine().physics(), line, [&] { return Look(line); });
}

bool EnemyAI::Look(const SightLine& line) const {
  const Vector3 toChest = line.chest - line.eye;
  const float distance = toChest.Magnitude();
  if (distance <= 0) return true;
  // A little past the chest, so that the player's own collider is met.
  const GameObject* hit = TraceShot(engine(), {line.eye, toChest * (1.0f / distance), distance + 1}, line.mask);
  return BelongsTo(hit, *line.player);
}

void EnemyAI::TurnTowardTarget(float deltaTime) {
  Transform& self = transform();
  const Transform& toward = target->transform();
  const std::uint64_t stamp = self.changeStamp();
  if (rest_.holds && rest_.target == &toward && rest_.stamp == stamp && rest_.targetStamp == toward.changeStamp() &&
      std::bit_cast<std::uint32_t>(rest_.deltaTime) == std::bit_cast<std::uint32_t>(deltaTime) &&
      std::bit_cast<std::uint32_t>(rest_.turnSpeed) == std::bit_cast<std::uint32_t>(turnSpeed))
    return;
  const TurnAsked asked{self.position(), toward.position(), self.rotation(), deltaTime, turnSpeed};
  // Compared bit for bit, so a kept turn is the one the sum would give. The turn that followed
  // last frame's the time before is looked at first: on a rotation or a round of a few, it is the one.
  const auto same = [&asked](const Turn& turn) { return std::memcmp(&turn.asked, &asked, sizeof asked) == 0; };
  std::size_t found = kTurnsKept;
  if (turnsKept_ > 0 && same(turns_[turns_[lastTurn_].next])) found = turns_[lastTurn_].next;
  for (std::size_t i = 0; i < turnsKept_ && found == kTurnsKept; ++i)
    if (same(turns_[i])) found = i;
  if (found == kTurnsKept) {
    found = nextTurn_;
    turns_[found] = {asked, TurnedRotation(asked), static_cast<std::uint8_t>(found)};
    nextTurn_ = static_cast<std::uint8_t>((nextTurn_ + 1) % kTurnsKept);
    turnsKept_ = static_cast<std::uint8_t>(std::min<std::size_t>(turnsKept_ + 1, kTurnsKept));
  }
  turns_[lastTurn_].next = static_cast<std::uint8_t>(found);
  lastTurn_ = static_cast<std::uint8_t>(found);
  if (const std::optional<Quaternion>& result = turns_[found].result) self.SetRotation(*result);
  rest_ = {&toward, stamp, toward.changeStamp(), deltaTime, turnSpeed, self.changeStamp() == stamp};
}

std::optional<Quaternion> EnemyAI::TurnedRotation(const TurnAsked& asked) const {
  Vector3 toPlayer = asked.toward - asked.from;
  toPlayer.y = 0;
  if (toPlayer.Magnitude() < 1e-4f) return std::nullopt;
  const float wanted = std::atan2(toPlayer.x, toPlayer.z) * 180.0f / std::numbers::pi_v<float>;
  const float current = asked.facing.EulerAngles().y;
  const float turn = WrapDegrees(wanted - current);
  const float step = asked.turnSpeed * asked.deltaTime;
  return Quaternion::Euler(0, current + std::clamp(turn, -step, step), 0);
}

}  // namespace ms
