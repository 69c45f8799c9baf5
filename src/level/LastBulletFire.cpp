/*
 * Start arms the trigger and remembers the camera object, then Update compares the stored enemy
 * counts every frame until they match with the switch on.
 */
#include "level/LastBulletFire.h"

#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

void LastBulletFire::Start() {
  once = true;
  Camera* camera = engine().mainCamera();
  spawner = camera ? &camera->gameObject() : nullptr;
}

void LastBulletFire::Update() {
  if (!once) return;
  const PrefStore& prefs = engine().prefs();
  if (prefs.GetInt(prefkeys::TotalEnemies, 0) != prefs.GetInt(prefkeys::EnemyKilled, 0) ||
      prefs.GetInt(prefkeys::OneShot, 0) != 1)
    return;
  // Disarmed before the template is loaded, so a missing template is reported once and not on
  // every later frame.
  once = false;
  GameObject* bullet = engine().resources().Instantiate(engine(), kBulletTemplate);
  if (!bullet) {
    engine().log().Warning("LastBulletFire: no template \"" + std::string(kBulletTemplate) + "\"; no bullet is fired");
    return;
  }
  bullet->transform().SetPosition(spawner ? spawner->transform().position() : Vector3{});
  bullet->transform().SetRotation(Quaternion::Identity());
}

}  // namespace ms
