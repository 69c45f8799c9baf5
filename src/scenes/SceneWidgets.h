#pragma once
// The widgets every scene's screens are built from: UI objects, canvases, panels, labels and
// buttons, placed at fractions of their parent and sized in canvas units.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ms {
class Button;
class Canvas;
class Engine;
class GameObject;
class Text;
}  // namespace ms

namespace ms::scenes {

GameObject& UiObject(Engine& engine, std::string name, GameObject* parent);
Canvas& MakeCanvas(Engine& engine, std::string name, int sortingOrder);
// Stretches a UI object over its whole parent.
void FillParent(GameObject& object);
// Stretches a UI object over the part of its parent between the corners `min` and `max`, as
// fractions of the parent's rectangle.
void Span(GameObject& object, Vector2 min, Vector2 max);
// Centres a UI object at `anchor` (fractions of its parent's rectangle, so its centre stays on
// any shape of screen), `size` in canvas units, so it scales with the canvas scaler.
void PlaceAt(GameObject& object, Vector2 anchor, Vector2 size);
// Places `objects` one after the other: the first centred at `first`, each next one `step` further
// (fractions of the parent), all of `size` canvas units.
void Stack(const std::vector<GameObject*>& objects, Vector2 first, Vector2 step, Vector2 size);
// A full-screen panel with its backdrop image; a blocking one stops taps to what lies behind it
// (covers, popups, overlays).
GameObject& MakePanel(Engine& engine, std::string name, GameObject* parent, bool shown, bool blocksPresses = false);
// Takes the backdrop off a panel that shares its screen with another, so the two do not darken
// each other.
void ClearBackdrop(GameObject& panel);
// Makes an existing panel or canvas root stop taps to what lies behind it, over the whole screen.
void BlockPressesBehind(GameObject& panel);
Text& MakeLabel(Engine& engine, std::string name, GameObject* parent, std::string text = {});
// Words on a widget or panel: a "Label" child over its whole rectangle.
Text& Caption(Engine& engine, GameObject& owner, std::string words, int fontSize = 24);
// A screen's title: a "Title" label across the top of its panel.
Text& Title(Engine& engine, GameObject& panel, std::string words);
// A button that calls `call`, listed under `listener` ("GameplayControl.GiftGun").
Button& MakeButton(Engine& engine, std::string name, GameObject* parent, std::string listener,
                   std::function<void()> call);

}  // namespace ms::scenes
