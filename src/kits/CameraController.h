#pragma once
// The player's camera rig, reachable by everyone through its static instance: the first-person
// camera, the game's look-at component on it (held by its base class, the kit does not know its
// type) and the kit's mouse look.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Rendering.h"

namespace ms {

class MouseLook;

class CameraController final : public Component {
 public:
  Ref<Camera> mainCamera;      // the first-person camera
  Ref<Component> lookAt;       // the game's look-at component, set in the scene
  Ref<MouseLook> mouseLook;

  // The controller of the current scene; set on creation, null once it is destroyed.
  static PerEngine<Ref<CameraController>> instance;

  void Awake() override;
};

}  // namespace ms
