#pragma once
// Works out the 3D world of a frame from the game's own objects: every collider's shape as a lit
// solid (floor, walls, camps, crates), enemies as soldiers made of their body parts, the pilot, the
// helicopters, the particles of every particle system, the render settings' light and fog, the
// camera's far plane, a sky per environment, and, in the player's view, the gun in hand with its
// recoil, muzzle flash and tracer. It remembers where each figure stood, so a moving one walks.

#include <cstdint>
#include <unordered_map>

#include "app/render/WorldFrame.h"

namespace ms {

class Engine;
class GameObject;

class WorldScene {
 public:
  // Fills `frame` for a picture of `width` by `height` pixels.
  void Build(const Engine& engine, int width, int height, WorldFrame& frame);

 private:
  struct Stride {
    Vector3 last;
    double time = 0;
    float phase = 0;
    float walking = 0;
    std::uint64_t frame = 0;  // the last frame the figure was seen in
  };
  void AddSoldiers(const Engine& engine, WorldFrame& frame);
  // The walk of the figure on `body`, now at `at`.
  const Stride& StrideOf(const GameObject& body, Vector3 at, double now);

  std::unordered_map<const GameObject*, Stride> strides_;
  std::uint64_t frame_ = 0;
};

}  // namespace ms
