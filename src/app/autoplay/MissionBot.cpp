#include "app/autoplay/MissionBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kits/CameraController.h"
#include "kits/EnemyAI.h"
#include "kits/EnemyDamage.h"
#include "kits/KitTags.h"
#include "kits/MouseLook.h"
#include "kits/ShotTrace.h"
#include "kits/TouchAxes.h"
#include "kits/Weapon.h"
#include "kits/WeaponInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"

namespace ms {

namespace {
constexpr float kChestHeight = 1.1f;       // where the bot aims: the widest part of the body
constexpr int kFramesBetweenLooks = 6;     // a fifth of a second: how often the bot looks round
constexpr float kMaxTurnPerFrame = 12;     // degrees: a quick thumb on the look pad
constexpr float kThrowDistanceMargin = 4;  // how far inside the enemies' range a throw stands
constexpr float kLookAtFeetDegrees = 70;   // pitch down, below every enemy
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}

bool IsPartOf(const GameObject* object, const GameObject& whole) {
  for (; object; object = object->parent())
    if (object == &whole) return true;
  return false;
}

Weapon* WeaponInHand() {
  CameraController* rig = CameraController::instance.get();
  if (!rig) return nullptr;
  const auto* inventory = rig->gameObject().GetComponentInChildren<WeaponInventory>();
  return inventory ? inventory->current() : nullptr;
}
}  // namespace

void MissionBot::Release() {
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1"}) TouchAxes::SetAxis(engine_, axis, 0);
}

bool MissionBot::OutOfAmmo() {
  const Weapon* weapon = WeaponInHand();
  return weapon && weapon->bulletsLeft == 0 && weapon->ammo == 0 && !weapon->isReloading();
}

void MissionBot::Begin(const GameObject* enemyGroup) {
  enemies_.clear();
  target_ = {};
  framesToNextLook_ = 0;
  std::vector<EnemyDamage*> found;
  if (enemyGroup) enemyGroup->GetComponentsInChildren(found, true);
  for (EnemyDamage* enemy : found) enemies_.emplace_back(enemy);
}

void MissionBot::Act(bool throwing) {
  Release();
  CameraController* rig = CameraController::instance.get();
  if (!rig || !rig->mainCamera || !rig->mouseLook) return;
  const GameObject* player = rig->mouseLook->playerBody.get();  // the body the look turns
  if (!player) return;
  const GameObject& camera = rig->mainCamera->gameObject();
  // A person picks a target and keeps it a moment; a fallen one is replaced at once.
  if (--framesToNextLook_ <= 0 || !target_.enemy || target_.enemy->isDead()) {
    target_ = ChooseTarget(camera);
    framesToNextLook_ = kFramesBetweenLooks;
  }
  EnemyDamage* enemy = target_.enemy.get();
  if (!enemy) return;
  if (throwing) {
    Throw(camera, *player, *enemy);
    return;
  }
  TurnToward(camera, AimPoint(*enemy));
  Fight();
}

Vector3 MissionBot::AimPoint(const EnemyDamage& enemy) {
  return enemy.transform().position() + Vector3::Up() * kChestHeight;
}

MissionBot::Target MissionBot::ChooseTarget(const GameObject& camera) const {
  const Vector3 eye = camera.transform().position();
  std::vector<std::pair<float, EnemyDamage*>> alive;
  for (const Ref<EnemyDamage>& ref : enemies_) {
    EnemyDamage* enemy = ref.get();
    if (!enemy || enemy->isDead() || !enemy->gameObject().activeInHierarchy()) continue;
    alive.emplace_back((AimPoint(*enemy) - eye).Magnitude(), enemy);
  }
  if (alive.empty()) return {};
  std::stable_sort(alive.begin(), alive.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The nearest enemy in sight; with none in sight, the nearest one to walk to.
  const Weapon* weapon = WeaponInHand();
  const std::uint32_t mask = weapon ? weapon->bulletMask : 0xFFFFFFFFu;
  for (const auto& [distance, enemy] : alive) {
    if (distance <= 0) continue;
    const Vector3 direction = (AimPoint(*enemy) - eye) * (1.0f / distance);
    if (IsPartOf(TraceShot(engine_, {eye, direction, distance + 1}, mask), enemy->gameObject())) return {enemy, true};
  }
  return {alive.front().second, false};
}

void MissionBot::TurnToward(const GameObject& camera, Vector3 point) {
  const Vector3 to = point - camera.transform().position();
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  Turn(camera, std::atan2(to.x, to.z) * kDegrees, -std::atan2(to.y, flat) * kDegrees);
}

void MissionBot::Turn(const GameObject& camera, float yaw, float pitch) {
  MouseLook* look = camera.GetComponent<MouseLook>();
  if (!look) return;
  const float speed = look->sensitivity * look->sensitivityScale;
  if (speed <= 0) return;
  const float turnX = std::clamp(WrapDegrees(yaw - look->yaw), -kMaxTurnPerFrame, kMaxTurnPerFrame);
  const float turnY = std::clamp(pitch - look->pitch, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  TouchAxes::SetAxis(engine_, "Mouse X", turnX / speed);
  TouchAxes::SetAxis(engine_, "Mouse Y", -turnY / speed);
}

void MissionBot::Fight() {
  if (!target_.inSight) {
    // No line of sight: walk toward the enemy, side-stepping now and then round what is in the way.
    if (strafeFrames_ <= 0) {
      strafe_ = random_.Chance(0.5) ? random_.Range(-1, 1) : 0;
      strafeFrames_ = 15 + random_.Below(30);
    }
    --strafeFrames_;
    TouchAxes::SetAxis(engine_, "Vertical", 1);
    TouchAxes::SetAxis(engine_, "Horizontal", strafe_);
    return;
  }
  // The bullet flies along the aiming ray, spray included: a shot fired on target hits.
  if (const Weapon* weapon = WeaponInHand(); weapon && weapon->AimIsOnTarget()) TouchAxes::SetAxis(engine_, "Fire1", 1);
}

void MissionBot::Throw(const GameObject& camera, const GameObject& player, const EnemyDamage& enemy) {
  // Eyes on the ground, so that the automatic fire finds nobody in the crosshair.
  Vector3 to = enemy.transform().position() - player.transform().position();
  to.y = 0;
  Turn(camera, std::atan2(to.x, to.z) * kDegrees, kLookAtFeetDegrees);
  const auto* ai = enemy.gameObject().GetComponent<EnemyAI>();
  const float range = ai ? ai->attackRange : 0;
  if (to.Magnitude() > std::max(0.0f, range - kThrowDistanceMargin)) TouchAxes::SetAxis(engine_, "Vertical", 1);
}

}  // namespace ms
