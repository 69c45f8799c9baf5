/*
 * Drives an enemy each frame: it turns toward the player, then tests range, fire rate and line of
 * sight in that order, and shoots when all pass. The turn happens even out of range, and a shot
 * does not wait for it to finish. Rate and damage are left to the attack component on the same
 * object.
 */
#include "kits/EnemyAI.h"

#include <algorithm>
#include <cmath>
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
  auto* attack = gameObject().GetComponent<EnemyAttack>();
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
  const Vector3 eye = transform().position() + Vector3::Up() * eyeHeight;
  const Vector3 chest = player->transform().position() + Vector3::Up() * targetHeight;
  const Vector3 toChest = chest - eye;
  const float distance = toChest.Magnitude();
  // With eye and chest at the same point there is no direction to cast along, and the division
  // below would be by zero.
  if (distance <= 0) return true;
  // A little past the chest, so that the player's own collider is met.
  const GameObject* hit = TraceShot(engine(), {eye, toChest * (1.0f / distance), distance + 1}, sightMask);
  return BelongsTo(hit, player->gameObject());
}

void EnemyAI::TurnTowardTarget(float deltaTime) {
  Vector3 toPlayer = target->transform().position() - transform().position();
  toPlayer.y = 0;
  // A player straight above or below gives no heading, so the enemy keeps its rotation.
  if (toPlayer.Magnitude() < 1e-4f) return;
  const float wanted = std::atan2(toPlayer.x, toPlayer.z) * 180.0f / std::numbers::pi_v<float>;
  const float current = transform().rotation().EulerAngles().y;
  const float turn = WrapDegrees(wanted - current);
  const float step = turnSpeed * deltaTime;
  // The clamp prevents overshooting: at 360 degrees per second, a 0.02 second frame turns at most
  // 7.2 degrees. Pitch and roll are set to 0.
  transform().SetRotation(Quaternion::Euler(0, current + std::clamp(turn, -step, step), 0));
}

}  // namespace ms
