#pragma once
// The pieces the gameplay scene is built from, one file each.

#include <functional>
#include <string>

namespace ms {
class Button;
class Canvas;
class Engine;
class GameObject;
class GameplayControl;
class MissionTable;
class Text;
class TimeModeManager;
}  // namespace ms

namespace ms::scenes::gameplay {

// --- Widgets ---------------------------------------------------------------------------------
GameObject& UiObject(Engine& engine, std::string name, GameObject* parent);
Canvas& MakeCanvas(Engine& engine, std::string name, int sortingOrder);
// Stretches a UI object over its whole parent.
void FillParent(GameObject& object);
// A full-screen panel with its backdrop image; a blocking one stops taps to what lies behind it
// (covers, popups, overlays).
GameObject& MakePanel(Engine& engine, std::string name, GameObject* parent, bool shown, bool blocksPresses = false);
// Makes an existing panel or canvas root stop taps to what lies behind it, over the whole screen.
void BlockPressesBehind(GameObject& panel);
Text& MakeLabel(Engine& engine, std::string name, GameObject* parent, std::string text = {});
// A button that calls `call`, listed under `listener` ("GameplayControl.GiftGun").
Button& MakeButton(Engine& engine, std::string name, GameObject* parent, std::string listener,
                   std::function<void()> call);

// --- Parts -----------------------------------------------------------------------------------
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
