#pragma once
// What one frame of the 3D world holds, worked out from the game's state without the GPU: the
// camera seen through, the light, fog and sky, and every mesh instance to draw, so the GPU side
// only sends it on and tests can read it.

#include <array>
#include <vector>

#include "app/render/Matrix4.h"
#include "platform/core/Math.h"

namespace ms {

class Camera;

enum class MeshKind { Box, Sphere, Cylinder };
inline constexpr std::size_t kMeshKinds = 3;

// The unit meshes: a box of side 1, a sphere of radius 1 and a cylinder of radius 1 and height 1
// along y, each centred on its origin.
struct MeshInstance {
  Matrix4 model;
  Color color;
  float unlit = 0;   // 1 glows in its own colour, unshaded
  float whiten = 0;  // how far it is washed to white, for the flash of a hit
  float tiled = 0;   // how strongly the ground's tiles show on it
};

// Instances grouped by mesh, drawn in one call per mesh.
struct InstanceSet {
  std::array<std::vector<MeshInstance>, kMeshKinds> byMesh;
  void Add(MeshKind mesh, MeshInstance instance) { byMesh[static_cast<std::size_t>(mesh)].push_back(instance); }
  std::size_t size() const;
  void Clear();
};

struct CameraView {
  Vector3 eye;
  Quaternion rotation;
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;
  float aspect = 1;
};

struct WorldFrame {
  bool seen = false;  // false: no camera draws the world, the frame shows its backdrop
  CameraView view;
  Color ambient;
  Color sunColor;
  Vector3 sunDirection;  // towards the sun, unit
  Color fogColor;
  float fogDensity = 0;  // 0 without fog
  float grey = 0;        // the greyscale pass's strength
  Color skyHorizon, skyZenith, ground;
  InstanceSet solids;  // lit and opaque
  InstanceSet glows;   // see-through and unlit: flashes, tracers, particles
  // The gun in the player's hands, placed in the camera's own frame and drawn over the world.
  bool firstPerson = false;
  InstanceSet held;
  InstanceSet heldGlows;
};

}  // namespace ms
