/*
 * Fills the player kit's death slot with a function that only stores a flag, using the dying
 * player's own engine.
 */
#include "level/PlayerDeathHook.h"

#include "foundation/PrefKeys.h"
#include "kits/FPSPlayer.h"
#include "platform/core/Engine.h"

namespace ms {

void PlayerDeathHook::Install(Engine& engine) { FPSPlayer::hooks(engine).onDeathHook = OnPlayerDeath; }

void PlayerDeathHook::OnPlayerDeath(FPSPlayer& player) { player.engine().prefs().SetInt(prefkeys::PlayerKill, 1); }

}  // namespace ms
