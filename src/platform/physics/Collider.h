#pragma once
// Colliders: the volumes that ray casts hit and trigger volumes sense, placed, turned and scaled
// by their object's transform. A collider takes part while it is enabled on an active object.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsShapes.h"
#include "platform/core/Watched.h"

namespace ms {

class Collider : public Component {
 public:
  // A trigger senses what enters it (OnTriggerEnter) and is passed through by ray casts.
  Watched<bool, Collider> isTrigger{*this, false};

  // The object's tag, as trigger callbacks test what entered them.
  bool CompareTag(std::string_view tag) const;
  // The volume in world space, from the transform as it stands now; worked out again only after
  // the transform, a parent's or the collider's own settings changed.
  const Shape& WorldShape() const;
  const Bounds& WorldBounds() const;
  // Distinguishes colliders for the physics world's pair bookkeeping; never reused.
  std::uint64_t id() const { return id_; }

  void Awake() override;
  void OnDestroy() override;

  // A setting of the volume changed.
  void OnWatchedChanged();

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
  // The product of the local scales from `transform` up its parent chain.
  static Vector3 ScaleOf(const Transform& transform);
  virtual Shape ComputeWorldShape() const = 0;

 private:
  friend class PhysicsWorld;

  std::uint64_t id_;
  mutable Shape shape_;
  mutable Bounds bounds_;
  mutable std::uint64_t shapeStamp_ = 0;  // the transform's change stamp the shape was made for
  mutable bool shapeStale_ = true;
  bool registered_ = false;
  std::uint32_t slot_ = 0;  // in the physics world, while registered
};

class BoxCollider final : public Collider {
 public:
  Watched<Vector3, Collider> center{*this, {}};
  Watched<Vector3, Collider> size{*this, Vector3::One()};

 protected:
  Shape ComputeWorldShape() const override;
};

class SphereCollider final : public Collider {
 public:
  Watched<Vector3, Collider> center{*this, {}};
  Watched<float, Collider> radius{*this, 0.5f};

 protected:
  // Scaled by the largest of the object's scale components.
  Shape ComputeWorldShape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X, Y, Z };
  Watched<Vector3, Collider> center{*this, {}};
  Watched<float, Collider> radius{*this, 0.5f};
  Watched<float, Collider> height{*this, 2};  // end to end, caps included; never shorter than the two caps
  Watched<Axis, Collider> direction{*this, Axis::Y};

 protected:
  // The height scales with the scale along the axis, the radius with the larger of the other two.
  Shape ComputeWorldShape() const override;
};

}  // namespace ms
