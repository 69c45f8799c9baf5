#pragma once
// The first-person picture of the world, worked out from the game's own state so the window shows
// what the game means: the view camera's picture (the main camera's, unless a deeper camera such
// as a cutscene's covers it) of every collider as a shaded solid (enemies in
// their body colour), lit by the ambient colour, faded into the fog colour with the fog density,
// nothing past the camera's far plane, the greyscale pass when the camera runs it, and the
// crosshair and weapon while a player is in the scene and its camera is the one seen. Plain
// pixels, no window needed.

#include <cstdint>
#include <vector>

namespace ms {

class Engine;

struct WorldPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows from the top

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// The picture at `width` by `height` pixels; false (and the picture untouched) when no camera
// draws, so the caller shows its own backdrop. Rays follow the camera's field of view at the
// engine's screen aspect.
bool DrawWorld(const Engine& engine, int width, int height, WorldPicture& picture);

}  // namespace ms
