#include "level/CamWait.h"

#include "kits/PlayerMotor.h"
#include "platform/GameObject.h"

namespace ms {

void CamWait::Start() { StartSequence(EnablePlayer()); }

Sequence CamWait::EnablePlayer() {
  co_await WaitForGameSeconds(kDelay);
  if (PlayerMotor* motor = gameObject().GetComponent<PlayerMotor>()) motor->SetEnabled(true);
}

}  // namespace ms
