#pragma once
// Which camera the player sees through and what covers its picture, read from the game's state.

namespace ms {

class Camera;
class Engine;

// Of the enabled cameras that paint the whole screen (clear it to a colour or the sky), the one of
// greatest depth, the main camera at equal depth: a cutscene's, a bullet's or the lose screen's
// camera covers the player's while it is on. A camera hung under a hidden canvas, or one whose
// picture a canvas image shows (the minimap), does not paint the screen.
const Camera* ViewCamera(const Engine& engine);

// How much of the greyscale pass applies to `camera`'s picture this frame (its `_Power`), 0
// without one.
float GreyscalePower(const Engine& engine, const Camera& camera);

// The gun, the sight and the hurt are the player's: shown while `camera` is the main camera of a
// scene with a player in it.
bool FirstPersonView(const Engine& engine, const Camera* camera);

// A shown panel of no look of its own fills the screen (a result or pause screen) on a canvas
// other than the one that holds `camera`: the world is not seen behind it.
bool WorldCoveredByPanel(const Engine& engine, const Camera* camera);

}  // namespace ms
