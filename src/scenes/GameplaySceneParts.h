#pragma once
// The pieces the gameplay scene is built from, one file each.

namespace ms {
class Engine;
class GameplayControl;
class MissionTable;
class TimeModeManager;
}  // namespace ms

namespace ms::scenes::gameplay {

// The four canvases of the controller and the overlay of covers and panels, wired into it.
void BuildGameplayUi(Engine& engine, GameplayControl& control, TimeModeManager& clock);
// Scenery, the player rig with its HUD and minimap, and each mission's set-up and enemies.
void BuildGameplayWorld(Engine& engine, GameplayControl& control, const MissionTable& table);
// Level content on top of the world: walls and camps, sky rigs, the camera rig's culling and
// effects, the missions' cutscenes and helicopters, the quality adjuster and the ambience.
void BuildLevelContent(Engine& engine, GameplayControl& control, const MissionTable& table);
// The last-bullet camera's bullet, "Bullet/Bullet".
void RegisterBulletTemplate(Engine& engine);

}  // namespace ms::scenes::gameplay
