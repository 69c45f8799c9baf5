/*
 * Turns fire input into traced bullets. On each running frame the automatic fire and the "Fire1"
 * axis both end in Fire(), which asks CanFire() itself, so callers need no check of their own. A
 * shot spends a bullet, is traced along the camera's view line bent by the current spray, and only
 * then kicks the spray for the next one. Reloading() runs as a sequence on game time, and
 * reloading_ blocks shots and further reloads until it has refilled the magazine.
 */
#include "kits/Weapon.h"

#include <algorithm>
#include <string>

#include "kits/BodyPart.h"
#include "kits/CameraController.h"
#include "kits/EnemyDamage.h"
#include "kits/FPSPlayer.h"
#include "kits/KitRandom.h"
#include "kits/KitTags.h"
#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// The automatic fire aims from the player's chest height on the camera's view line, so that it
// does not react to what stands between the camera and the player's own body.
constexpr float kAimHeightAbovePlayer = 0.8f;
// The crosshair: the camera's view line through the middle of the screen.
constexpr Vector3 kScreenCentre{0.5f, 0.5f, 0};
}  // namespace

void Weapon::Start() {
  if (!weaponCamera && CameraController::instance) weaponCamera = CameraController::instance->mainCamera;
  if (!playerObject) playerObject = engine().FindWithTag(kittags::Player);
  if (GameObject* label = engine().FindWithTag(kittags::AmmoLabel)) bulletCount = label->GetComponent<Text>();
  if (const auto& hook = hooks(engine()).onStartHook) hook(*this);
}

void Weapon::Update() {
  const Clock& clock = engine().time();
  const float settle = sprayRecovery * clock.deltaTime();
  const float spray = currentSpray.Magnitude();
  // Shortens the offset by a fixed length and keeps its direction: 0.05 with a settle of 0.002 is
  // scaled by 0.96. An offset no longer than settle becomes zero, which also keeps a zero length
  // out of the division.
  currentSpray = spray > settle ? currentSpray * ((spray - settle) / spray) : Vector3{};

  // Paused or frozen, the gun neither counts nor shoots.
  if (clock.timeScale() <= 0 || clock.deltaTime() <= 0) return;
  RefreshAmmoLabel();
  const Hooks& game = hooks(engine());
  if (game.onUpdateHook) game.onUpdateHook(*this);
  // The aiming ray is cast only when a shot could leave the barrel now.
  if (game.autoFireQuery && game.autoFireQuery(*this) && CanFire() && AimIsOnTarget()) Fire();
  if (TouchAxes::GetAxis(engine(), "Fire1") > 0) Fire();
}

bool Weapon::CanFire() const {
  if (reloading_ || bulletsLeft <= 0 || !shotTimer_.Ready(engine().time().gameTime()) || !weaponCamera) return false;
  const FPSPlayer* shooter = playerObject ? playerObject->GetComponent<FPSPlayer>() : nullptr;
  // A missing player object, or one without an FPSPlayer, does not stop the gun.
  return !shooter || !shooter->isDead();
}

bool Weapon::Fire() {
  if (!CanFire()) return false;
  const double now = engine().time().gameTime();
  // CanFire() has just found the camera, so the pointer is used untested below.
  Camera* camera = weaponCamera.get();
  --bulletsLeft;
  shotTimer_.Fired(now, fireRate);

  const Ray crosshair = camera->ViewportPointToRay(kScreenCentre);
  // Uses the spray left by earlier shots, so a shot from a settled aim goes exactly through the
  // crosshair.
  HitWhatTheBulletMeets({crosshair.origin, (crosshair.direction + currentSpray).Normalized(), range});
  KickSpray();
  if (bulletsLeft == 0) Reload();
  return true;
}

bool Weapon::Reload() {
  if (reloading_ || bulletsLeft >= bulletsPerMag || ammo <= 0) return false;
  // Raised before the sequence starts, so a second call is refused from here on.
  reloading_ = true;
  StartSequence(Reloading());
  return true;
}

std::optional<AimRay> Weapon::AimingRay() const {
  const Camera* camera = weaponCamera.get();
  if (!camera) return std::nullopt;
  const Ray crosshair = camera->ViewportPointToRay(kScreenCentre);
  float along = 0;
  if (const GameObject* player = playerObject.get()) {
    const Transform& body = player->transform();
    // Only the distance to the chest point is taken: with that point 3 units from the camera, the
    // ray starts 3 units along the view line, not at the chest. Without a player it starts at the
    // camera.
    along = (body.position() + body.up() * kAimHeightAbovePlayer - crosshair.origin).Magnitude();
  }
  return AimRay{crosshair.origin + crosshair.direction * along, (crosshair.direction + currentSpray).Normalized(),
                range};
}

bool Weapon::AimIsOnTarget() const {
  const std::optional<AimRay> ray = AimingRay();
  if (!ray) return false;
  const GameObject* hit = TraceShot(engine(), *ray, bulletMask);
  return hit && kittags::IsShootable(hit->tag());
}

void Weapon::OnFire() { Fire(); }
void Weapon::OnReload() { Reload(); }

const HandlerTable& Weapon::handlers() const {
  static const HandlerTable table = {
      MS_HANDLER(Weapon, OnFire),
      MS_HANDLER(Weapon, OnReload),
  };
  return table;
}

void Weapon::RefreshAmmoLabel() {
  if (Text* label = bulletCount.get()) label->text = std::to_string(bulletsLeft) + " / " + std::to_string(bulletsPerMag);
}

void Weapon::HitWhatTheBulletMeets(const AimRay& shot) {
  Vector3 stop;
  GameObject* hit = TraceShot(engine(), shot, bulletMask, stop);
  // Recorded before the hit is examined, so a miss leaves a record too; hitEnemy is raised below
  // once the tag is that of an enemy's body.
  lastShot_ = {engine().time().gameTime(), shot.origin, stop, false};
  if (!hit) return;
  if (ParticleSystem* sparks = impactEffect.get()) {
    sparks->transform().SetPosition(stop);
    sparks->Simulate(0, false, true);
    sparks->Play();
  }
  GameObject& target = *hit;
  if (!target.CompareTag(kittags::Flesh) && !target.CompareTag(kittags::HitBox)) return;
  lastShot_.hitEnemy = true;
  const Vector3 attackerPosition = weaponCamera ? weaponCamera->transform().position() : shot.origin;
  Transform* attacker = playerObject ? &playerObject->transform() : nullptr;
  // The object's own EnemyDamage comes first and BodyPart only in its absence, so one bullet never
  // deals damage through both.
  if (auto* enemy = target.GetComponent<EnemyDamage>())
    enemy->ApplyDamage(damage, shot.direction, attackerPosition, attacker, true, false, nullptr, force);
  else if (auto* part = target.GetComponent<BodyPart>())
    part->ApplyDamage(damage, shot.direction, attackerPosition, attacker, true, false, force);
}

void Weapon::KickSpray() {
  const Vector3 kick{KitRandom::Range(engine(), -sprayPerShot, sprayPerShot),
                     KitRandom::Range(engine(), -sprayPerShot, sprayPerShot), 0};
  // The kick is sideways and up or down in the camera's axes; rotating it matches the world-space
  // direction it is added to.
  currentSpray += weaponCamera ? weaponCamera->transform().rotation() * kick : kick;
  const float spray = currentSpray.Magnitude();
  if (spray > maxSpray) currentSpray = currentSpray * (maxSpray / spray);
}

Sequence Weapon::Reloading() {
  co_await WaitForGameSeconds(reloadTime);
  // Worked out after the wait, from the counts as they stand then: an empty magazine of 30 with 12
  // spare bullets gets 12, and ammo drops to 0.
  const int refill = std::min(bulletsPerMag - bulletsLeft, ammo);
  bulletsLeft += refill;
  ammo -= refill;
  reloading_ = false;
}

Weapon::Hooks& Weapon::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
