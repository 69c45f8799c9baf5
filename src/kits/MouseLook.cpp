#include "kits/MouseLook.h"

#include <algorithm>

#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"

namespace ms {

namespace {
// Weight of the newest frame in the running average of the frame time.
constexpr float kSmoothing = 0.2f;
}  // namespace

void MouseLook::Update() {
  const Clock& clock = engine().time();
  smoothedDeltaTime += (clock.deltaTime() - smoothedDeltaTime) * kSmoothing;
  if (clock.timeScale() <= 0) return;  // no turning about while the game stands still
  if (const auto& hook = hooks(engine()).onUpdateHook; smoothedDeltaTime > 0 && hook) hook(*this);
  Look(TouchAxes::GetAxis(engine(), "Mouse X"), TouchAxes::GetAxis(engine(), "Mouse Y"));
}

void MouseLook::Look(float axisX, float axisY) {
  const float speed = sensitivity * sensitivityScale;
  yaw += axisX * speed;
  pitch = std::clamp(pitch - axisY * speed, minPitch, maxPitch);
  if (GameObject* body = playerBody.get()) {
    body->transform().localRotation = Quaternion::Euler(0, yaw, 0);
    transform().localRotation = Quaternion::Euler(pitch, 0, 0);
  } else {
    transform().localRotation = Quaternion::Euler(pitch, yaw, 0);
  }
}

MouseLook::Hooks& MouseLook::hooks(Engine& engine) { return engine.slots().Get<Hooks>(); }

}  // namespace ms
