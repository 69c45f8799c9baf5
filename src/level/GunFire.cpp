/*
 * Carries one bullet through a slow-motion shot. Start blanks the main camera and nearly stops
 * game time, then Update steps toward the shared target once per frame. The first contact with a
 * Flesh collider deals the damage and starts EndShot, which gives the main camera its picture back
 * and destroys this object. The `once` flag keeps later contacts from repeating the impact.
 */
#include "level/GunFire.h"

#include "kits/BodyPart.h"
#include "kits/EnemyDamage.h"
#include "kits/KitTags.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"

namespace ms {

PerEngine<Ref<GameObject>> GunFire::bulletTarget;

namespace {

constexpr float kStepPerFrame = 0.4f;  // per frame, not per second: it flies on in slow motion
constexpr float kSlowMotion = 0.0001f;
constexpr float kDamage = 1000;
constexpr double kHoldSeconds = 3;  // game seconds; the kill sets the time scale back to 1
constexpr std::uint32_t kNothing = 0;
constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

void SetCullingMask(const Ref<GameObject>& object, std::uint32_t mask) {
  if (GameObject* o = object.get())
    if (Camera* camera = o->GetComponent<Camera>()) camera->cullingMask = mask;
}
}  // namespace

void GunFire::Start() {
  cameraMain = engine().FindWithTag("MainCamera");
  SetCullingMask(cameraMain, kNothing);  // the bullet's own camera is the one seen now
  if (bulletshooter) bulletshooter->PlayOneShot(shotsound);
  engine().time().SetTimeScale(kSlowMotion);
}

void GunFire::Update() {
  const GameObject* target = bulletTarget.get();
  if (!target) return;
  const Vector3 from = transform().position();
  const Vector3 to = target->transform().position() - from;
  const float distance = to.Magnitude();
  // The last step lands on the target instead of overshooting: from 1.0 away the bullet moves 0.4,
  // 0.4, then the remaining 0.2. A distance of 0 takes the same branch, so it is never divided by.
  transform().SetPosition(distance <= kStepPerFrame ? target->transform().position()
                                                    : from + to * (kStepPerFrame / distance));
}

void GunFire::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kittags::Flesh) || once) return;
  if (GameObject* model = bulletModel.get()) model->SetActive(false);
  if (bulletshooter) bulletshooter->PlayOneShot(clipshoot);
  once = true;
  const Vector3 forward = Vector3::Forward();
  GameObject& hit = other.gameObject();
  if (auto* enemy = hit.GetComponent<EnemyDamage>())
    enemy->ApplyDamage(kDamage, forward, forward, &transform(), true, false, nullptr, 0);
  else if (auto* part = hit.GetComponent<BodyPart>())
    part->ApplyDamage(kDamage, forward, forward, &transform(), true, false);
  StartSequence(EndShot());
}

Sequence GunFire::EndShot() {
  // Counted in game time: at a scale of 0.0001 these 3 seconds would last 30000 real ones, so the
  // hold relies on the scale having been raised.
  co_await WaitForGameSeconds(kHoldSeconds);
  SetCullingMask(cameraMain, kEverything);
  engine().Destroy(&gameObject());
}

}  // namespace ms
