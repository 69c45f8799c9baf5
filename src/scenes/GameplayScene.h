#pragma once
// The gameplay scene (build index 3): the mission controller with its canvases and screens, the
// time-trial clock, the player, the enemies of every mission the table hosts, and the game's hooks
// in the shooter kit.

namespace ms {
class Engine;
}

namespace ms::scenes {

void BuildGameplayScene(Engine& engine);

}  // namespace ms::scenes
