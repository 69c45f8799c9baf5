#include "level/FirstPersonCam.h"

#include "kits/TouchAxes.h"
#include "platform/GameObject.h"

namespace ms {

void FirstPersonCam::Update() {
  yaw += speedH * TouchAxes::GetAxis("Mouse X");
  pitch -= speedV * TouchAxes::GetAxis("Mouse Y");
  transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
}

}  // namespace ms
