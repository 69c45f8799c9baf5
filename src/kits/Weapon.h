#pragma once
// One of the player's guns: a magazine with reloads, a rate of fire, a range, spray that grows with
// each shot and settles again, and the layers its bullets test. Fire() shoots one bullet from the
// camera; bullets stop at objects tagged "Flesh", "HitBox" or "Metal" and damage the enemy they
// belong to. Held down, the "Fire1" axis fires as often as the rate allows while the game runs.
//
// Hooks for the game:
//   onStartHook(weapon)  — runs on the weapon's first frame, after the kit found `bulletCount`
//                          (the text label of the object tagged "bullet"); the game stores its
//                          mission controller in `mainController` there.
//   onUpdateHook(weapon) — every frame while the game-time scale and the frame time are above 0,
//                          after the kit wrote `bulletCount` as "bulletsLeft / bulletsPerMag".
//   autoFireQuery(weapon) — asked right after; when it answers true the kit casts the aiming ray
//                          (AimingRay()) and fires if it hits a "Metal", "Flesh" or "HitBox" object.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "kits/ShotTrace.h"
#include "kits/ShotTimer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Rendering.h"
#include "platform/ui/Widgets.h"

namespace ms {

class Weapon final : public Component {
 public:
  // Damage and handling.
  float damage = 20;              // per bullet; the inventory hands over its slot's damage
  float force = 200;              // push given to what a bullet hits
  float range = 250;              // bullet and aiming-ray length
  float fireRate = 0.1f;          // game seconds between two shots
  std::uint32_t bulletMask = 0xFFFFFFFFu;  // layers a bullet and the aiming ray test
  // Magazine.
  int bulletsPerMag = 30;
  int bulletsLeft = 30;
  int ammo = 300;                 // spare bullets for reloads
  float reloadTime = 1.5f;        // game seconds
  // Spray: each shot kicks the aim off by up to sprayPerShot (in view-direction units), up to
  // maxSpray; it settles back at sprayRecovery units per second.
  float sprayPerShot = 0.01f;
  float maxSpray = 0.05f;
  float sprayRecovery = 0.1f;
  Vector3 currentSpray{};         // offset added to the camera's forward direction
  // Where the weapon aims from; when unset, the camera controller's camera and the object tagged
  // "Player", looked up on the first frame.
  Ref<Camera> weaponCamera;
  Ref<GameObject> playerObject;
  // Found on the first frame.
  Ref<Text> bulletCount;
  Ref<Component> mainController;  // the game's mission controller, stored by onStartHook
  // Kicked up where a bullet strikes: moved to the point and started again on each hit.
  Ref<ParticleSystem> impactEffect;

  // The last shot that left the barrel, for the frontend's flash, tracer and hit marker.
  struct ShotRecord {
    double time = -std::numeric_limits<double>::infinity();  // game time
    Vector3 from, to;       // where the bullet started and stopped
    bool hitEnemy = false;  // it struck an enemy's body
  };
  const ShotRecord& lastShot() const { return lastShot_; }

  // The game's hooks above, one set per engine (a new engine starts with none).
  struct Hooks {
    std::function<void(Weapon&)> onStartHook;
    std::function<void(Weapon&)> onUpdateHook;
    std::function<bool(Weapon&)> autoFireQuery;
  };
  static Hooks& hooks(Engine& engine);

  void Start() override;
  void Update() override;

  // Shoots one bullet if the magazine has one, no reload is running, the rate allows and the
  // player lives; true when a shot left the barrel. An emptied magazine starts a reload.
  bool Fire();
  // A shot would leave the barrel now: a bullet in the magazine, no reload running, the rate
  // allows it, a camera to aim from and a living player.
  bool CanFire() const;
  // Refills the magazine from `ammo` after reloadTime; false when there is nothing to do.
  bool Reload();
  bool isReloading() const { return reloading_; }
  // The ray the automatic fire tests: it starts on the camera's view line, as far from the
  // camera as the point 0.8 units above the player object (along the player's up), and points
  // along the camera's forward plus the current spray, range long. nullopt without a camera.
  std::optional<AimRay> AimingRay() const;
  // True when the aiming ray, against the bullet layers, first hits a shootable object.
  bool AimIsOnTarget() const;

  const HandlerTable& handlers() const override;
  void OnFire();
  void OnReload();

 private:
  void RefreshAmmoLabel();
  void HitWhatTheBulletMeets(const AimRay& shot);
  void KickSpray();
  Sequence Reloading();

  ShotTimer shotTimer_;
  bool reloading_ = false;
  ShotRecord lastShot_;
};

}  // namespace ms
