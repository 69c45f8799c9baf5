/*
 * Picks the lose text again on enabling and every frame: a stored PlayerKill of 1 gives
 * killedText, anything else, or no value, timeUpText.
 */
#include "mission/LoseReason.h"

#include "foundation/PrefKeys.h"
#include "platform/core/Engine.h"

namespace ms {

void LoseReason::OnEnable() { Refresh(); }

void LoseReason::Update() { Refresh(); }

void LoseReason::Refresh() {
  Text* label = reasonText.get();
  if (!label) return;
  label->text = engine().prefs().GetInt(prefkeys::PlayerKill, 0) == 1 ? killedText : timeUpText;
}

}  // namespace ms
