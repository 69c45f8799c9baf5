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
class Image;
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

// The colours the screens share: a popup's card, a highlighted choice and the words on it.
inline constexpr Color kCardColour{0.11f, 0.15f, 0.22f, 1};
inline constexpr Color kAccentColour{0.96f, 0.69f, 0.22f, 1};
inline constexpr Color kOnAccentColour{0.1f, 0.08f, 0.04f, 1};
inline constexpr Color kDimWordsColour{0.75f, 0.8f, 0.88f, 1};

// A popup's card: an opaque "Card" panel over the part of `popup` between the corners `min` and
// `max`, which its words and buttons stand on, so that nothing of the screen behind shows through
// them. The popup's own backdrop only dims the rest.
GameObject& MakeCard(Engine& engine, GameObject& popup, Vector2 min, Vector2 max);
// Makes a panel's backdrop hide what lies behind it.
void MakeOpaque(GameObject& panel, Color colour = kCardColour);
// A small caption naming a value: `words` just left of the value's label (one sized in canvas
// units), as wide as they are, or just above it. It is the label's child, so it shows and hides
// with the value it names.
Text& CaptionLeftOf(Engine& engine, Text& value, std::string words, int fontSize = 20);
Text& CaptionAbove(Engine& engine, Text& value, std::string words, int fontSize = 18);
// A bar that shows a share: a filled image between the corners `min` and `max` of its parent,
// over a dim track of its full length so that the share can be read.
Image& MakeBar(Engine& engine, std::string name, GameObject* parent, Vector2 min, Vector2 max, Color colour);
// A gun drawn from plain shapes over the whole of `frame`: stock, body, barrel, grip and
// magazine. `model` varies the proportions from one weapon to the next; a scoped gun has a sight.
void GunPicture(Engine& engine, GameObject& frame, int model, bool scoped);

}  // namespace ms::scenes
