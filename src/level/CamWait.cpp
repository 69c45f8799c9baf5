#include "level/CamWait.h"

#include "kits/FPSPlayer.h"
#include "kits/PlayerMotor.h"
#include "platform/core/GameObject.h"

namespace ms {

void CamWait::Start() { StartSequence(EnablePlayer()); }

Sequence CamWait::EnablePlayer() {
  co_await WaitForGameSeconds(kDelay);
  // A player who fell in the meantime stays as the death left him.
  if (const FPSPlayer* player = gameObject().GetComponent<FPSPlayer>(); player && player->isDead()) co_return;
  if (PlayerMotor* motor = gameObject().GetComponent<PlayerMotor>()) motor->SetEnabled(true);
}

}  // namespace ms
