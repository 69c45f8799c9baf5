#pragma once
// The composed low-poly models: a soldier made of its body parts, a helicopter, and the player's
// gun for each catalogue slot. Each is built from the unit meshes into an instance set.

#include "app/render/WorldFrame.h"
#include "platform/core/Math.h"

namespace ms {

// A place and a turn that model parts are given in: x right, y up, z ahead of the model.
struct ModelFrame {
  Vector3 origin;
  Quaternion rotation;
  float scale = 1;
  Vector3 Point(Vector3 local) const { return origin + rotation * (local * scale); }
};

// Adds a box of `size` centred on `center` (both in the frame).
void AddBox(InstanceSet& set, const ModelFrame& frame, Vector3 center, Vector3 size, const Color& color,
            float whiten = 0, float unlit = 0);
// Adds a sphere of `radius` at `center` (in the frame), squashed by `squash` along its axes.
void AddBall(InstanceSet& set, const ModelFrame& frame, Vector3 center, float radius, const Color& color,
             Vector3 squash = Vector3::One(), float whiten = 0, float unlit = 0);
// Adds a rod of `radius` from `from` to `to`, world points.
void AddRod(InstanceSet& set, Vector3 from, Vector3 to, float radius, const Color& color, float whiten = 0,
            float unlit = 0);

struct SoldierPose {
  ModelFrame body;        // at the feet, turned as the body is (a fallen one lies)
  Vector3 head;           // the head's centre, world
  float headRadius = 0.15f;
  float stride = 0;       // the walk's phase, radians; legs swing with it
  float walking = 0;      // 0 standing to 1 walking
  bool aiming = false;    // the rifle raised at the shoulder
  float flash = 0;        // the hit's flash, 0 to 1
  float muzzle = 0;       // its own shot's flash, 0 to 1
  Color uniform{0.33f, 0.36f, 0.22f, 1};
};
void AddSoldier(InstanceSet& solids, InstanceSet& glows, const SoldierPose& pose);

// A helicopter at `frame` (its skids on the frame's origin), the rotor turned by `rotorTurn`.
void AddHelicopter(InstanceSet& solids, const ModelFrame& frame, const Quaternion& rotorTurn);

// The gun in hand for catalogue slot `slot` ("Rifle[i]" or "ShotGun[j]"), placed in the camera's
// frame (x right, y up, z ahead, metres), pushed back by `recoil` (0 to 1) and flaring at the
// muzzle by `flash`. Returns the muzzle's place in the camera's frame.
struct GunLook {
  bool shotgun = false;
  int index = 0;  // within its kind
};
Vector3 AddHeldGun(InstanceSet& solids, InstanceSet& glows, const GunLook& look, float recoil, float flash);

}  // namespace ms
