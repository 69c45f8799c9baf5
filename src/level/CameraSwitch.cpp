/*
 * Retags two objects once, each found by the tag it carries and skipped when there is none.
 */
#include "level/CameraSwitch.h"

#include "platform/core/Engine.h"

namespace ms {

void CameraSwitch::Start() {
  if (GameObject* main = engine().FindWithTag("MainCamera")) main->SetTag("Stone");
  if (GameObject* ui = engine().FindWithTag("UICam")) ui->SetTag("MainCamera");
}

}  // namespace ms
