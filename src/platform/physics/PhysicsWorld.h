#pragma once
// The engine's physics queries: ray casts against the colliders of the scene, and trigger volumes
// that tell the objects involved when something enters them, checked once per fixed step.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/ColliderGrid.h"
#include "platform/physics/Physics.h"

namespace ms {

class Collider;
class Component;
class GameObject;
class Transform;

class PhysicsWorld {
 public:
  // Hands one trigger entry to one component; the engine wraps it in its error reporting.
  using TriggerDelivery = std::function<void(Component& receiver, Collider& other)>;

  // The nearest collider that the ray enters within `maxDistance`, among enabled colliders on
  // active objects whose layer is in `layerMask`. A ray starting inside a collider does not hit it.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = Physics::DefaultRaycastLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every collider the ray enters, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                     std::uint32_t layerMask = Physics::DefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;

  // One fixed step: each pair of a trigger and another collider that overlaps now and did not in
  // the previous step is delivered as OnTriggerEnter to every enabled component on both objects,
  // each told of the other's collider (the trigger's side first).
  void Step(const TriggerDelivery& deliver);

  std::size_t colliderCount() const { return count_; }

  // Changes whenever a ray cast could answer differently from before (a collider came or went,
  // changed its volume, layer or trigger flag, or was switched on or off), and whenever an object
  // moved to another parent, which may change whose part a hit is. A caller that keeps what a ray
  // met, and whose it is, may reuse it for the same ray while this stays the same.
  std::uint64_t version() const {
    if (!moved_.empty()) Sync();
    return version_;
  }

  // The object's layer or active state changed, or one of its colliders was enabled or disabled:
  // its colliders are looked at again before the next query.
  void OnChanged(const GameObject& object);
  // The object's transform changed (a move, a turn, a new scale or parent): the same, but only
  // where it stands now can have changed.
  void OnMoved(const GameObject& object);
  // An object moved to another parent.
  void OnReparented() { ++version_; }

 private:
  friend class Collider;
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  using Slot = ColliderGrid::Slot;

  // A registered collider; `order` keeps the order they woke, which breaks ties between hits.
  struct Entry {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's object's
    std::uint64_t order = 0;
    bool queued = false;                // waits in moved_ to be placed again
    bool onlyMoved = false;             // queued for transform changes alone
    bool listedAsTrigger = false;       // in triggers_
    mutable std::uint64_t lastQuery = 0;  // the query that last tested it
  };
  // What a ray asks of a candidate before its exact shape, kept beside the others by slot as the
  // collider stood when last looked at, so that turning most candidates away reads no collider.
  struct Probe {
    Bounds bounds;
    float slack[3] = {};         // the bounds' own rounding margin on each axis
    std::uint32_t layerBit = 0;  // the object's layer as a mask bit; none for a layer out of range
    bool live = false;           // enabled on an active object
    bool trigger = false;
  };

  // Where a collider stands, to the bit: what its world shape takes from its transform.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;  // the product of the local scales up the parent chain
  };
  // Poses known to give the collider's shape and probe as they stand, its own settings, layer and
  // state unchanged: an enemy turning between two or three rotations that leave its upright
  // capsule where it is costs no shape worked out again.
  struct KnownPoses {
    static constexpr std::size_t kKept = 3;
    Pose poses[kKept];
    std::uint8_t count = 0;
    std::uint8_t next = 0;  // the one to replace next
    bool Holds(const Pose& pose) const;
    void Add(const Pose& pose);
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // A collider's own settings changed (its trigger flag among them), or it was just added.
  void Queue(Collider& collider);
  // What the collider stands on changed: a move, a turn, its object shown or hidden.
  void QueueSlot(Slot slot, bool onlyMoved);
  // Places every moved or changed collider in the grid again.
  void Sync() const;
  template <class Visit>
  void ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                  bool nearestOnly, Visit&& visit) const;

  mutable std::vector<Entry> entries_;  // by slot; a free slot has no collider
  mutable std::vector<Probe> probes_;   // by slot
  mutable std::vector<Shape> shapes_;   // by slot: the world shape as last looked at
  mutable std::vector<KnownPoses> known_;  // by slot
  mutable std::uint64_t version_ = 0;
  std::vector<Slot> freeSlots_;
  std::size_t count_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<Slot> triggers_;  // slots of the colliders that are triggers, in no order
  mutable std::vector<Slot> moved_;
  mutable ColliderGrid grid_;
  mutable std::uint64_t queries_ = 0;
  std::vector<PairKey> overlapping_;  // sorted trigger pairs that overlapped in the last step
};

}  // namespace ms
