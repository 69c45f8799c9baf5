/*
 * Sums the look axes into yaw and pitch and sets the whole rotation from them each frame, so roll
 * stays 0 and a turn made elsewhere is overwritten.
 */
#include "level/FirstPersonCam.h"

#include "kits/TouchAxes.h"
#include "platform/core/GameObject.h"

namespace ms {

void FirstPersonCam::Update() {
  yaw += speedH * TouchAxes::GetAxis(engine(), "Mouse X");
  pitch -= speedV * TouchAxes::GetAxis(engine(), "Mouse Y");
  transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
}

const FieldTable& FirstPersonCam::fields() const {
  static const FieldTable table = {
      MS_FIELD(FirstPersonCam, speedH),
      MS_FIELD(FirstPersonCam, speedV),
      MS_FIELD(FirstPersonCam, yaw),
      MS_FIELD(FirstPersonCam, pitch),
  };
  return table;
}

}  // namespace ms
