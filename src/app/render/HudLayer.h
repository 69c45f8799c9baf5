#pragma once
// The first-person feedback drawn flat over the world: the sight, a hit marker round it when the
// player's last bullet struck an enemy, a red edge while the player is hurt, and the minimap's
// picture (the player at its centre, one dot for every live enemy, turned with the heading).

#include "app/render/Batch2D.h"

namespace ms {

class Engine;
class GameObject;

// Sight, hit marker and hurt edge for a picture of `width` by `height`.
void DrawFirstPersonHud(Batch2D& batch, const Engine& engine, int width, int height);

// The minimap camera's picture in `rect`; `image` is the canvas object that shows it.
void DrawMinimap(Batch2D& batch, const Engine& engine, const GameObject& image, const UiRect& rect);

}  // namespace ms
