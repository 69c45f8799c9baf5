/*
 * Builds soldiers, a helicopter and the gun in hand from boxes, spheres and cylinders, adding one
 * instance with its matrix and colour for each part to the caller's sets. AddBox and AddBall place
 * a part through a ModelFrame, which scales it. AddRod knows no frame, so its callers pass end
 * points through Point and scale the radius themselves. Muzzle flashes go to `glows` and are
 * unlit; everything else goes to `solids`. Within a frame x is right, y up and z ahead.
 */
#include "app/render/Models.h"

#include <algorithm>
#include <cmath>

namespace ms {

namespace {

const Color kSkin{0.78f, 0.6f, 0.46f, 1};
const Color kHelmet{0.22f, 0.25f, 0.15f, 1};
const Color kBoots{0.12f, 0.1f, 0.08f, 1};
const Color kGunMetal{0.12f, 0.13f, 0.14f, 1};
const Color kMuzzleFlash{1.0f, 0.85f, 0.35f, 0.9f};

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Two unit vectors at right angles to `axis` and to each other.
void Perpendiculars(Vector3 axis, Vector3& a, Vector3& b) {
  const Vector3 n = axis.Normalized();
  // The cross product with Up would shrink to nothing for an axis close to vertical, so such an
  // axis takes x as its helper.
  const Vector3 helper = std::abs(n.y) < 0.9f ? Vector3::Up() : Vector3{1, 0, 0};
  a = helper.Cross(n).Normalized();
  b = n.Cross(a);
}

}  // namespace

void AddBox(InstanceSet& set, const ModelFrame& frame, Vector3 center, Vector3 size, const Color& color, float whiten,
            float unlit) {
  // The instance takes `unlit` before `whiten`, the reverse of the parameters here. Both are
  // floats, so a swap would compile unnoticed.
  set.Add(MeshKind::Box,
          {Matrix4::Place(frame.Point(center), frame.rotation, size * frame.scale), color, unlit, whiten});
}

void AddBall(InstanceSet& set, const ModelFrame& frame, Vector3 center, float radius, const Color& color,
             Vector3 squash, float whiten, float unlit) {
  set.Add(MeshKind::Sphere,
          {Matrix4::Place(frame.Point(center), frame.rotation, squash * (radius * frame.scale)), color, unlit, whiten});
}

void AddRod(InstanceSet& set, Vector3 from, Vector3 to, float radius, const Color& color, float whiten, float unlit) {
  const Vector3 axis = to - from;
  // Ends this close give no usable direction for the cross-section.
  if (axis.Magnitude() < 1e-5f) return;
  Vector3 a, b;
  Perpendiculars(axis, a, b);
  // The axis goes in at full length, which stretches the cylinder from end to end, while the two
  // perpendiculars carry the radius.
  set.Add(MeshKind::Cylinder, {Matrix4::FromAxes((from + to) * 0.5f, a * radius, axis, b * radius), color, unlit, whiten});
}

// Body parts are given in the pose's frame, with the ground at y = 0. pose.head and
// pose.headRadius are already in the outer space, so the head follows its own position and not the
// torso's.
void AddSoldier(InstanceSet& solids, InstanceSet& glows, const SoldierPose& pose) {
  const ModelFrame& f = pose.body;
  const float w = pose.flash;
  const Color cloth = pose.uniform;
  // At most 0.35 radians, and 0 when `walking` is 0, which leaves the legs straight. The foot then
  // moves up to sin(0.35) * 0.45, about 0.15, ahead or behind.
  const float swing = std::sin(pose.stride) * 0.35f * pose.walking;
  // Legs from the hips, swinging opposite each other as it walks.
  for (const float side : {-1.0f, 1.0f}) {
    const Vector3 hip{0.12f * side, 0.9f, 0};
    const Vector3 foot{0.12f * side, 0.08f, std::sin(side * swing) * 0.45f};
    AddRod(solids, f.Point(hip), f.Point(foot), 0.085f * f.scale, Darker(cloth, 0.85f), w);
    AddBox(solids, f, foot + Vector3{0, -0.03f, 0.05f}, {0.14f, 0.1f, 0.26f}, kBoots, w);
  }
  // Torso with its webbing, and the belt.
  AddBox(solids, f, {0, 1.22f, 0}, {0.46f, 0.62f, 0.26f}, cloth, w);
  AddBox(solids, f, {0, 1.25f, 0.14f}, {0.36f, 0.3f, 0.06f}, Darker(cloth, 0.7f), w);
  AddBox(solids, f, {0, 0.9f, 0}, {0.44f, 0.1f, 0.27f}, Darker(cloth, 0.55f), w);
  // Arms and rifle: at the shoulder and pointing ahead when aiming, slung low otherwise.
  const Vector3 shoulders[2] = {{-0.29f, 1.47f, 0}, {0.29f, 1.47f, 0}};
  const Vector3 grip = pose.aiming ? Vector3{0.08f, 1.38f, 0.42f} : Vector3{0.1f, 1.0f, 0.22f};
  const Vector3 fore = pose.aiming ? Vector3{0.02f, 1.4f, 0.68f} : Vector3{-0.18f, 1.2f, 0.3f};
  // The right arm reaches for the grip and the left one for the fore-end.
  AddRod(solids, f.Point(shoulders[1]), f.Point(grip), 0.065f * f.scale, cloth, w);
  AddRod(solids, f.Point(shoulders[0]), f.Point(fore), 0.065f * f.scale, cloth, w);
  AddBall(solids, f, grip, 0.06f, kSkin, Vector3::One(), w);
  AddBall(solids, f, fore, 0.06f, kSkin, Vector3::One(), w);
  const Vector3 stock = pose.aiming ? Vector3{0.08f, 1.42f, 0.12f} : Vector3{0.22f, 0.92f, 0.2f};
  const Vector3 muzzle = pose.aiming ? Vector3{0.03f, 1.42f, 1.05f} : Vector3{-0.32f, 1.32f, 0.34f};
  AddRod(solids, f.Point(stock), f.Point(muzzle), 0.035f * f.scale, kGunMetal, w);
  // The flash grows with pose.muzzle and is stretched ahead. It passes 0 for whitening, so the
  // body's flash does not touch it.
  if (pose.muzzle > 0) AddBall(glows, f, muzzle + Vector3{0, 0, 0.08f}, 0.12f * pose.muzzle, kMuzzleFlash, {1, 1, 1.8f}, 0, 1);
  // The head where the hit box has it, with its helmet; the neck joins it to the shoulders.
  const ModelFrame head{pose.head, f.rotation, f.scale};
  // AddBall multiplies by the frame's scale again, so it is divided out here: radius 0.3 at scale
  // 2 becomes 0.15 and is drawn at 0.3. The scale must not be 0.
  const float r = pose.headRadius / f.scale;
  AddRod(solids, f.Point({0, 1.5f, 0}), pose.head, 0.06f * f.scale, kSkin, w);
  AddBall(solids, head, {}, r, kSkin, Vector3::One(), w);
  // Raised and flattened, the helmet spans from about 0.43 r below the head's centre to 1.13 r
  // above it, so it covers the crown and leaves the lower face bare.
  AddBall(solids, head, {0, r * 0.35f, -r * 0.05f}, r * 1.12f, kHelmet, {1, 0.7f, 1.05f}, w);
}

void AddHelicopter(InstanceSet& solids, const ModelFrame& f, const Quaternion& rotorTurn) {
  const Color hull{0.28f, 0.33f, 0.26f, 1};
  const Color glass{0.2f, 0.28f, 0.34f, 1};
  AddBall(solids, f, {0, 1.6f, 0.4f}, 1.2f, hull, {1, 0.85f, 1.9f});
  AddBall(solids, f, {0, 1.75f, 1.9f}, 0.75f, glass, {1, 0.8f, 1});
  AddBox(solids, f, {0, 1.9f, -3.2f}, {0.35f, 0.4f, 4.2f}, hull);
  AddBox(solids, f, {0.25f, 2.4f, -5.1f}, {0.1f, 1.2f, 0.6f}, hull);
  AddBox(solids, f, {0, 2.85f, 0.3f}, {0.35f, 0.4f, 0.35f}, Darker(hull, 0.7f));
  for (const float side : {-1.0f, 1.0f}) {
    AddBox(solids, f, {side * 0.95f, 0.08f, 0.4f}, {0.1f, 0.1f, 3.4f}, kGunMetal);
    AddBox(solids, f, {side * 0.8f, 0.5f, -0.5f}, {0.08f, 0.8f, 0.08f}, kGunMetal);
    AddBox(solids, f, {side * 0.8f, 0.5f, 1.3f}, {0.08f, 0.8f, 0.08f}, kGunMetal);
  }
  // The hub is the origin of this frame, so the blades turn about their own middle. With rotorTurn
  // on the right of the product, the turn happens in the hull's axes and tilts with the hull.
  const ModelFrame rotor{f.Point({0, 3.1f, 0.3f}), f.rotation * rotorTurn, f.scale};
  AddBox(solids, rotor, {}, {11, 0.06f, 0.35f}, Darker(hull, 0.5f));
  AddBox(solids, rotor, {}, {0.35f, 0.06f, 11}, Darker(hull, 0.5f));
}

// The gun stands at a fixed offset from the origin, to the right, below and ahead, so its
// instances and the returned muzzle point share a space that moves with whatever holds the gun.
Vector3 AddHeldGun(InstanceSet& solids, InstanceSet& glows, const GunLook& look, float recoil, float flash) {
  // Each slot of a kind looks its own: longer, stockier or lighter as the catalogue goes on.
  const float step = static_cast<float>(look.index);
  // For index 2 a shotgun's barrel is 0.48 long and another gun's 0.6, before the held scale.
  const float barrel = look.shotgun ? 0.42f + 0.03f * step : 0.5f + 0.05f * step;
  float thick = look.shotgun ? 0.03f + 0.002f * step : 0.018f + 0.002f * step;
  const Color body = look.shotgun ? Color{0.3f, 0.2f, 0.12f, 1} : Color{0.17f + 0.02f * step, 0.18f, 0.16f, 1};
  constexpr float kHeldScale = 0.6f;
  // Full recoil (1) lowers the gun by 0.008, pulls it back by 0.04 and pitches it by 6 degrees.
  const ModelFrame gun{{0.15f, -0.14f - 0.008f * recoil, 0.5f - 0.04f * recoil},
                       Quaternion::Euler(-6 * recoil, -3, 0), kHeldScale};
  // Only the radius needs this: Point already scales the rods' ends, and AddBox its sizes. A
  // thickness of 0.018 becomes 0.0108.
  thick *= kHeldScale;
  AddBox(solids, gun, {0, 0, 0}, {0.07f, 0.09f, 0.34f}, body);                        // receiver
  AddBox(solids, gun, {0, -0.07f, -0.12f}, {0.045f, 0.12f, 0.05f}, kGunMetal);         // grip
  AddBox(solids, gun, {0, -0.02f, -0.27f}, {0.06f, 0.1f, 0.22f}, body);                // stock
  AddRod(solids, gun.Point({0, 0.02f, 0.17f}), gun.Point({0, 0.02f, 0.17f + barrel}), thick, kGunMetal);
  if (look.shotgun) {
    AddRod(solids, gun.Point({0, -0.03f, 0.14f}), gun.Point({0, -0.03f, 0.14f + barrel * 0.8f}), thick * 0.8f,
           kGunMetal);
    AddBox(solids, gun, {0, -0.035f, 0.25f}, {0.055f, 0.05f, 0.16f}, body);            // pump
  } else {
    AddBox(solids, gun, {0, -0.1f, 0.06f}, {0.04f, 0.13f, 0.07f}, kGunMetal);          // magazine
    AddBox(solids, gun, {0, 0.065f, 0.02f}, {0.03f, 0.04f, 0.12f}, kGunMetal);         // sight
  }
  // 0.02 past the barrel's end at 0.17 + barrel, so the flash starts clear of the metal.
  const Vector3 muzzle = gun.Point({0, 0.02f, 0.19f + barrel});
  if (flash > 0) {
    const ModelFrame tip{muzzle, gun.rotation, kHeldScale};
    // Two balls make the flash: a long core that keeps a radius of at least 0.05, and a flat, wide
    // halo that shrinks to nothing with `flash`.
    AddBall(glows, tip, {0, 0, 0.05f}, 0.05f + 0.04f * flash, kMuzzleFlash, {1, 1, 2}, 0, 1);
    AddBall(glows, tip, {0, 0, 0.02f}, 0.09f * flash, {1, 0.95f, 0.7f, 0.6f}, {1.6f, 1.6f, 0.5f}, 0, 1);
  }
  return muzzle;
}

}  // namespace ms
