/*
 * Registers the recipe from which bullet objects are built. The factory creates the bullet with
 * its model and camera as children, then hands the model and the sound source to GunFire. It
 * captures nothing and works only on the engine and parent it is given.
 */
#include <memory>

#include "level/GunFire.h"
#include "level/LastBulletFire.h"
#include "platform/core/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"
#include "scenes/GameplaySceneParts.h"

namespace ms::scenes::gameplay {

namespace {
constexpr float kBulletRadius = 0.05f;
}

void RegisterBulletTemplate(Engine& engine) {
  engine.resources().RegisterTemplate(
      std::string(LastBulletFire::kBulletTemplate), [](Engine& e, GameObject* parent) -> GameObject& {
        GameObject& bullet = e.CreateObject("Bullet", parent);
        SphereCollider& volume = bullet.AddComponent<SphereCollider>();
        volume.radius = kBulletRadius;
        // A trigger reports overlaps without pushing what it touches.
        volume.isTrigger = true;
        GameObject& model = e.CreateObject("bulletModel", &bullet);
        // The camera that follows the bullet while the main camera draws nothing.
        GameObject& view = e.CreateObject("BulletCamera", &bullet);
        // Relative to the bullet, so the camera travels with it, slightly above and 0.6 behind.
        view.transform().localPosition = {0, 0.1f, -0.6f};
        view.AddComponent<Camera>().depth = 1;
        AudioSource& shooter = bullet.AddComponent<AudioSource>();
        // Keeps the source silent until something plays it.
        shooter.playOnAwake = false;

        GunFire& fire = bullet.AddComponent<GunFire>();
        fire.bulletModel = &model;
        fire.bulletshooter = &shooter;
        fire.shotsound = std::make_shared<AudioClip>(AudioClip{"shotsound"});
        fire.clipshoot = std::make_shared<AudioClip>(AudioClip{"clipshoot"});
        return bullet;
      });
}

}  // namespace ms::scenes::gameplay
