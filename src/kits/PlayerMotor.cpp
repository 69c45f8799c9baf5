/*
 * Each frame turns the two stick axes into a horizontal step, adds the fall and writes the
 * position once.
 */
#include "kits/PlayerMotor.h"

#include "kits/TouchAxes.h"
#include "platform/core/Engine.h"

namespace ms {

void PlayerMotor::Update() {
  Move(TouchAxes::GetAxis(engine(), "Horizontal"), TouchAxes::GetAxis(engine(), "Vertical"), engine().time().deltaTime());
}

void PlayerMotor::Move(float inputX, float inputY, float deltaTime) {
  Transform& t = transform();
  // Walk in the horizontal plane whatever the body's tilt; a diagonal is no faster than straight.
  Vector3 forward = t.forward();
  forward.y = 0;
  forward = forward.Normalized();
  // A quarter turn of forward: facing (0, 0, 1) gives right (1, 0, 0).
  const Vector3 right{forward.z, 0, -forward.x};
  Vector3 walk = right * inputX + forward * inputY;
  // Full diagonal input (1, 1) is cut from length 1.41 to 1; a gentle push keeps its slower pace.
  if (walk.Magnitude() > 1) walk = walk.Normalized();

  Vector3 position = t.position() + walk * (walkSpeed * deltaTime);
  if (useGravity) {
    verticalSpeed -= gravity * deltaTime;
    position.y += verticalSpeed * deltaTime;
    if (position.y <= groundHeight) {
      position.y = groundHeight;
      // Otherwise the fall speed would keep growing while standing.
      verticalSpeed = 0;
    }
  }
  t.SetPosition(position);
}

}  // namespace ms
