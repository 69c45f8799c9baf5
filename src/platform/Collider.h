#pragma once
// Colliders: the volumes that ray casts hit and trigger volumes sense, placed, turned and scaled
// by their object's transform. A collider takes part while it is enabled on an active object.

#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PhysicsShapes.h"

namespace ms {

class Collider : public Component {
 public:
  // A trigger senses what enters it (OnTriggerEnter) and is passed through by ray casts.
  bool isTrigger = false;

  // The object's tag, as trigger callbacks test what entered them.
  bool CompareTag(std::string_view tag) const;
  // The volume in world space, from the transform as it stands now.
  virtual Shape WorldShape() const = 0;
  // Distinguishes colliders for the physics world's pair bookkeeping; never reused.
  std::uint64_t id() const { return id_; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Where the object stands: its origin, its unit axes and the product of the local scales up the
  // parent chain (exact while no turned parent is scaled unevenly, which the game never does).
  struct Placement {
    Vector3 origin;
    Vector3 axes[3];
    Vector3 scale;
    // A point of the collider's own coordinates (before scaling) in the world.
    Vector3 Point(Vector3 local) const;
  };

  Collider();
  Placement WorldPlacement() const;

 private:
  std::uint64_t id_;
};

class BoxCollider final : public Collider {
 public:
  Vector3 center{};
  Vector3 size = Vector3::One();
  Shape WorldShape() const override;
};

class SphereCollider final : public Collider {
 public:
  Vector3 center{};
  float radius = 0.5f;
  // Scaled by the largest of the object's scale components.
  Shape WorldShape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X, Y, Z };
  Vector3 center{};
  float radius = 0.5f;
  float height = 2;  // end to end, caps included; never shorter than the two caps
  Axis direction = Axis::Y;
  // The height scales with the scale along the axis, the radius with the larger of the other two.
  Shape WorldShape() const override;
};

}  // namespace ms
