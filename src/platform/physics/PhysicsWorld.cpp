#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/ShapeRaycast.h"

namespace ms {

namespace {

// Up to this many colliders, a trigger pass tests every pair instead of asking the grid.
constexpr std::size_t kPairByPairColliders = 128;

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0; }

// Bit for bit, so that a change of sign of a zero or a NaN's payload also counts as a change.
template <class Probe>
bool SameBits(const Probe& a, const Probe& b) {
  return std::memcmp(&a.bounds, &b.bounds, sizeof a.bounds) == 0 && std::memcmp(a.slack, b.slack, sizeof a.slack) == 0 &&
         a.layerBit == b.layerBit && a.live == b.live && a.trigger == b.trigger;
}

bool SameBits(const Shape& a, const Shape& b) {
  if (a.index() != b.index()) return false;
  if (const auto* swept = std::get_if<SweptSphere>(&a))
    return std::memcmp(swept, &std::get<SweptSphere>(b), sizeof(SweptSphere)) == 0;
  return std::memcmp(&std::get<OrientedBox>(a), &std::get<OrientedBox>(b), sizeof(OrientedBox)) == 0;
}

bool IsAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* o = object->parent(); o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Colliders of one object, or of an object and its children, are parts of one body and never
// trigger each other.
bool SameBody(const Collider& a, const Collider& b) {
  const GameObject* x = &a.gameObject();
  const GameObject* y = &b.gameObject();
  return x == y || IsAncestor(x, y) || IsAncestor(y, x);
}

// Whether a ray (unit direction, finite origin) can meet anything inside the probe's bounds within
// `length`: the cheap first test of a candidate before its exact shape. The bounds are grown by a
// margin for rounding, so a shape the exact test would hit is never turned away here; a bound that
// is not a number leaves its axis to the exact test (every comparison with it is false).
template <class Probe>
bool MayMeet(const Ray& ray, const Vector3& inverse, float originMargin, const Probe& probe, float length) {
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float invert[3] = {inverse.x, inverse.y, inverse.z};
  const Bounds& bounds = probe.bounds;
  const float lo[3] = {bounds.min.x, bounds.min.y, bounds.min.z};
  const float hi[3] = {bounds.max.x, bounds.max.y, bounds.max.z};
  float enter = 0;
  float leave = length + ColliderGrid::kMargin * (1 + 1e-3f * length);
  for (int a = 0; a < 3; ++a) {
    const float margin = originMargin + probe.slack[a];
    const float low = lo[a] - margin;
    const float high = hi[a] + margin;
    if (direction[a] == 0) {
      if (origin[a] < low || origin[a] > high) return false;
      continue;
    }
    float near = (low - origin[a]) * invert[a];
    float far = (high - origin[a]) * invert[a];
    if (near > far) std::swap(near, far);
    if (near > enter) enter = near;
    if (far < leave) leave = far;
    if (enter > leave) return false;
  }
  return true;
}

// Tells every enabled component of the receiver's object that `other` entered.
void Deliver(const Ref<Collider>& receiver, const Ref<Collider>& other, const PhysicsWorld::TriggerDelivery& deliver) {
  if (!receiver || !other) return;
  std::vector<Ref<Component>> components;  // a callback may add components to the object
  for (const auto& c : receiver->gameObject().components()) components.emplace_back(c.get());
  for (const Ref<Component>& c : components)
    if (c && c->isActiveAndEnabled() && other) deliver(*c, *other);
}

}  // namespace

// --- Ray casts ----------------------------------------------------------------------------------

template <class Visit>
void PhysicsWorld::ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                              bool nearestOnly, Visit&& visit) const {
  const Vector3 direction = ray.direction.Normalized();
  if (direction == Vector3{}) return;
  Sync();
  const Ray unit{ray.origin, direction};
  const std::uint64_t query = ++queries_;
  const bool finiteOrigin = std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
  const Vector3 inverse{1 / direction.x, 1 / direction.y, 1 / direction.z};
  const float originMargin =
      ColliderGrid::kMargin + 1e-5f * (std::fabs(ray.origin.x) + std::fabs(ray.origin.y) + std::fabs(ray.origin.z));
  // Tests one collider once per query.
  float nearest = std::numeric_limits<float>::infinity();
  const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
  const auto test = [&](Slot slot) {
    Entry& entry = entries_[slot];
    if (entry.lastQuery == query) return;
    entry.lastQuery = query;
    const Probe& probe = probes_[slot];
    if (!probe.live || (layerMask & probe.layerBit) == 0 || (probe.trigger && ignoreTriggers)) return;
    if (finiteOrigin && !MayMeet(unit, inverse, originMargin, probe, maxDistance)) return;
    const std::optional<RayContact> contact = Intersect(unit, shapes_[slot]);
    if (!contact || contact->distance > maxDistance) return;
    nearest = std::min(nearest, contact->distance);
    visit(RaycastHit{unit.origin + direction * contact->distance, contact->normal, contact->distance, entry.collider},
          entry.order);
  };
  for (Slot slot : grid_.large()) test(slot);
  const bool walked = grid_.Walk(unit, maxDistance, [&](float enter, const std::vector<Slot>& slots) {
    // Every collider the ray meets before `enter` was listed in a cell already walked.
    if (nearestOnly && enter > nearest + ColliderGrid::kMargin) return false;
    for (Slot slot : slots) test(slot);
    return true;
  });
  if (walked) return;
  for (Slot slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].collider) test(slot);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) const {
  // The nearest hit; of hits at the same distance, the collider that woke first.
  std::optional<RaycastHit> nearest;
  std::uint64_t nearestOrder = 0;
  ForEachHit(ray, maxDistance, layerMask, triggers, true, [&](const RaycastHit& hit, std::uint64_t order) {
    if (!nearest || hit.distance < nearest->distance || (hit.distance == nearest->distance && order < nearestOrder)) {
      nearest = hit;
      nearestOrder = order;
    }
  });
  return nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) const {
  std::vector<std::pair<RaycastHit, std::uint64_t>> found;
  ForEachHit(ray, maxDistance, layerMask, triggers, false,
             [&](const RaycastHit& hit, std::uint64_t order) { found.emplace_back(hit, order); });
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.distance < b.first.distance || (a.first.distance == b.first.distance && a.second < b.second);
  });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (const auto& [hit, order] : found) hits.push_back(hit);
  return hits;
}

// --- Trigger volumes ----------------------------------------------------------------------------

void PhysicsWorld::Step(const TriggerDelivery& deliver) {
  // Engines sense triggers only where one side carries a rigid body; we have no bodies, so every
  // overlapping pair of a trigger and another collider counts. With no trigger live there is
  // nothing to sense and nothing to look at, not even what moved.
  std::vector<const Entry*> live;
  for (Slot slot : triggers_)
    if (entries_[slot].collider->isActiveAndEnabled()) live.push_back(&entries_[slot]);
  if (live.empty()) {
    overlapping_.clear();
    return;
  }
  const auto byOrder = [](const Entry* a, const Entry* b) { return a->order < b->order; };
  std::sort(live.begin(), live.end(), byOrder);

  std::vector<PairKey> now;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;  // trigger first
  const auto meet = [&](Collider& trigger, const Bounds& bounds, Collider& other, const Bounds& otherBounds) {
    if (!bounds.Intersects(otherBounds) || SameBody(trigger, other)) return;
    if (!Overlaps(trigger.WorldShape(), other.WorldShape())) return;
    const PairKey key{std::min(trigger.id(), other.id()), std::max(trigger.id(), other.id())};
    now.push_back(key);
    if (!std::binary_search(overlapping_.begin(), overlapping_.end(), key)) entered.emplace_back(&trigger, &other);
  };

  if (count_ <= kPairByPairColliders) {
    // A few dozen colliders are cheaper to test pair by pair than to place in the grid each step.
    struct Live {
      const Entry* entry;
      Bounds bounds;
    };
    std::vector<Live> all;
    all.reserve(count_);
    for (const Entry& entry : entries_)
      if (entry.collider && entry.collider->isActiveAndEnabled()) all.push_back({&entry, entry.collider->WorldBounds()});
    std::sort(all.begin(), all.end(), [](const Live& a, const Live& b) { return a.entry->order < b.entry->order; });
    for (std::size_t i = 0; i < all.size(); ++i) {
      Collider& trigger = *all[i].entry->collider;
      if (!trigger.isTrigger) continue;
      for (std::size_t j = 0; j < all.size(); ++j) {
        // A pair of two triggers is met from the one that woke first.
        if (j == i || (all[j].entry->collider->isTrigger && j < i)) continue;
        meet(trigger, all[i].bounds, *all[j].entry->collider, all[j].bounds);
      }
    }
  } else {
    Sync();
    std::vector<const Entry*> near;
    for (const Entry* first : live) {
      Collider& trigger = *first->collider;
      const Bounds& bounds = trigger.WorldBounds();
      const std::uint64_t query = ++queries_;
      near.clear();
      const auto consider = [&](Slot slot) {
        const Entry& entry = entries_[slot];
        if (entry.lastQuery == query || &entry == first) return;
        entry.lastQuery = query;
        if (entry.collider->isTrigger && entry.order < first->order) return;
        if (entry.collider->isActiveAndEnabled()) near.push_back(&entry);
      };
      for (Slot slot : grid_.large()) consider(slot);
      grid_.ForEachNear(bounds, consider);
      std::sort(near.begin(), near.end(), byOrder);
      for (const Entry* second : near) meet(trigger, bounds, *second->collider, second->collider->WorldBounds());
    }
  }
  std::sort(now.begin(), now.end());
  overlapping_ = std::move(now);

  for (const auto& [trigger, other] : entered) {
    Deliver(trigger, other, deliver);
    Deliver(other, trigger, deliver);
  }
}

// --- Registration -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  Slot slot;
  if (freeSlots_.empty()) {
    slot = static_cast<Slot>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  entries_[slot] = Entry{&collider, &collider.gameObject().transform(), ++nextOrder_};
  if (probes_.size() < entries_.size()) {
    probes_.resize(entries_.size());
    shapes_.resize(entries_.size());
    known_.resize(entries_.size());
  }
  probes_[slot] = Probe{};
  known_[slot] = KnownPoses{};
  ++version_;
  collider.registered_ = true;
  collider.slot_ = slot;
  ++count_;
  GameObject& object = collider.gameObject();
  if (object.hasColliders()) object.moreColliderSlots_.push_back(slot);
  else object.firstColliderSlot_ = slot;
  Queue(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.registered_) return;
  const Slot slot = collider.slot_;
  Entry& entry = entries_[slot];
  if (entry.queued) std::erase(moved_, slot);
  if (entry.listedAsTrigger) std::erase(triggers_, slot);
  grid_.Remove(slot);
  entry = Entry{};
  probes_[slot] = Probe{};
  ++version_;
  freeSlots_.push_back(slot);
  --count_;
  collider.registered_ = false;
  GameObject& object = collider.gameObject();
  if (object.firstColliderSlot_ != slot) {
    std::erase(object.moreColliderSlots_, slot);
  } else if (object.moreColliderSlots_.empty()) {
    object.firstColliderSlot_ = GameObject::kNoColliderSlot;
  } else {
    object.firstColliderSlot_ = object.moreColliderSlots_.back();
    object.moreColliderSlots_.pop_back();
  }
  const std::uint64_t id = collider.id();
  std::erase_if(overlapping_, [id](const PairKey& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld::Queue(Collider& collider) {
  Entry& entry = entries_[collider.slot_];
  // The trigger list is kept at once: a trigger pass with none live does not place anything.
  const bool trigger = collider.isTrigger;
  if (trigger != entry.listedAsTrigger) {
    entry.listedAsTrigger = trigger;
    if (trigger) triggers_.push_back(collider.slot_);
    else std::erase(triggers_, collider.slot_);
  }
  QueueSlot(collider.slot_, false);
}

void PhysicsWorld::QueueSlot(Slot slot, bool onlyMoved) {
  Entry& entry = entries_[slot];
  if (entry.queued) {
    entry.onlyMoved = entry.onlyMoved && onlyMoved;
    return;
  }
  entry.queued = true;
  entry.onlyMoved = onlyMoved;
  moved_.push_back(slot);
}

void PhysicsWorld::OnChanged(const GameObject& object) {
  if (!object.hasColliders()) return;
  QueueSlot(object.firstColliderSlot_, false);
  for (Slot slot : object.moreColliderSlots_) QueueSlot(slot, false);
}

void PhysicsWorld::OnMoved(const GameObject& object) {
  if (!object.hasColliders()) return;
  QueueSlot(object.firstColliderSlot_, true);
  for (Slot slot : object.moreColliderSlots_) QueueSlot(slot, true);
}

bool PhysicsWorld::KnownPoses::Holds(const Pose& pose) const {
  for (std::size_t i = 0; i < count; ++i)
    if (std::memcmp(&poses[i], &pose, sizeof pose) == 0) return true;
  return false;
}

void PhysicsWorld::KnownPoses::Add(const Pose& pose) {
  poses[next] = pose;
  next = static_cast<std::uint8_t>((next + 1) % kKept);
  count = static_cast<std::uint8_t>(std::min<std::size_t>(count + 1, kKept));
}

void PhysicsWorld::Sync() const {
  // Placing a collider works out its shape, which may not move anything: the list stays put.
  for (Slot slot : moved_) {
    Entry& entry = entries_[slot];
    entry.queued = false;
    // Read as the shape reads them, so that a known pose is one that gives the same shape.
    const Pose pose{entry.transform->position(), entry.transform->rotation(), Collider::ScaleOf(*entry.transform)};
    KnownPoses& known = known_[slot];
    if (!entry.onlyMoved) known = KnownPoses{};
    else if (known.Holds(pose)) continue;
    const Collider& collider = *entry.collider;
    // Worked out here rather than through the collider's own cache: what changed is known.
    const Shape shape = collider.ComputeWorldShape();
    Probe probe;
    probe.bounds = BoundsOf(shape);
    const float lo[3] = {probe.bounds.min.x, probe.bounds.min.y, probe.bounds.min.z};
    const float hi[3] = {probe.bounds.max.x, probe.bounds.max.y, probe.bounds.max.z};
    for (int a = 0; a < 3; ++a) probe.slack[a] = 1e-5f * (std::fabs(lo[a]) + std::fabs(hi[a]));
    probe.layerBit = LayerBit(collider.gameObject().layer());
    probe.live = collider.isActiveAndEnabled();
    probe.trigger = collider.isTrigger;
    // A turn on the spot of a ball or an upright capsule moves nothing: the grid stays as it is.
    const bool same = SameBits(probe, probes_[slot]) && SameBits(shape, shapes_[slot]);
    if (!same) known = KnownPoses{};
    known.Add(pose);
    if (same) continue;
    probes_[slot] = probe;
    shapes_[slot] = shape;
    ++version_;
    grid_.Place(slot, probe.bounds);
  }
  moved_.clear();
}

}  // namespace ms
