#pragma once
// The last-bullet camera's trigger: once the last enemy of the mission is down, and only while the
// stored "oneshot" switch is on, one slow-motion bullet ("Bullet/Bullet") is fired from the camera.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ms {

class LastBulletFire final : public Component {
 public:
  static constexpr std::string_view kBulletTemplate = "Bullet/Bullet";

  bool once = false;        // true while the bullet has not been fired
  Ref<GameObject> spawner;  // the main camera's object; the bullet starts at its position

  void Start() override;
  void Update() override;
};

}  // namespace ms
