#pragma once
// The last-bullet camera's bullet: it flies from the camera toward the shared target while game
// time all but stands still, kills the enemy it strikes, and after a 3-second hold hands the view
// back to the main camera.

#include <memory>

#include "platform/core/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"

namespace ms {

class GunFire final : public Component {
 public:
  Ref<GameObject> cameraMain;   // the object tagged "MainCamera", found on the first frame
  Ref<GameObject> bulletModel;  // the visible bullet, hidden on impact
  // The point every bullet flies toward (a point on an enemy tagged "Flesh"); no bullet moves
  // while it is unset.
  static PerEngine<Ref<GameObject>> bulletTarget;
  Ref<AudioSource> bulletshooter;
  std::shared_ptr<AudioClip> shotsound;  // played when the bullet is fired
  std::shared_ptr<AudioClip> clipshoot;  // played on impact
  bool once = false;                     // true after the first impact

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  Sequence EndShot();
};

}  // namespace ms
