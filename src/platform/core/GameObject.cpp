/*
 * Keeps what an object derives from its place in the hierarchy in step with its parents. The
 * active flag is pushed down eagerly on a change, while world poses are only marked stale and
 * worked out on the next read. Physics is told of layer and active changes when the object has
 * colliders.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace ms {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  if (hasColliders()) engine_.physics().OnChanged(*this);
}

// Reads the parent's stored flag, so a parent must be updated before its children; the recursion
// keeps that order.
void GameObject::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = active;
  if (hasColliders()) engine_.physics().OnChanged(*this);
  for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !alive()) return;
  // Taken before the refresh overwrites it, so the engine can tell whether the effective state
  // really changed.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  engine_.OnActiveChanged(*this, was);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

bool GameObject::AnswersTo(std::string_view name) const {
  return name_ == name || std::find(aliases_.begin(), aliases_.end(), name) != aliases_.end();
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::BuildDeferredChildren() const {
  if (!deferredChildren_) return;
  // Moved out and cleared before it runs, so a builder that asks for this object's children
  // returns here at once instead of building them twice.
  std::function<void(GameObject&)> build = std::move(deferredChildren_);
  deferredChildren_ = nullptr;
  engine_.BuildChildren(const_cast<GameObject&>(*this), build);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  BuildDeferredChildren();
  // Depth first: a match deep under the first child wins over a direct second child.
  for (GameObject* child : children_) {
    if (child->name_ == name) return child;
    if (GameObject* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  Component& c = *components_.back();
  engine_.Attach(c);
  return c;
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Refresh() const {
  if (const Transform* p = parent()) {
    // World() refreshes a stale parent first, so the recursion climbs only to the nearest fresh
    // pose.
    const Pose& up = p->World();
    world_.position = up.position + up.rotation * localPosition.get();
    world_.rotation = up.rotation * localRotation.get();
  } else {
    world_.position = localPosition;
    world_.rotation = localRotation;
  }
  stale_ = false;
}

void Transform::OnWatchedChanged() {
  // One counter serves all transforms, so no two changes share a stamp.
  static std::uint64_t lastStamp = 0;
  changeStamp_ = ++lastStamp;
  // A stale transform has only stale ones below it; the walk stops there.
  if (stale_) return;
  stale_ = true;
  owner_.engine().physics().OnMoved(owner_);
  for (GameObject* child : owner_.children_) child->transform().OnWatchedChanged();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // Undoes the parent's pose: with an unrotated parent at (10,0,0), world (12,0,0) is stored as
  // (2,0,0).
  localPosition = p ? p->rotation().Inverse() * (world - p->position()) : world;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  localRotation = p ? p->rotation().Inverse() * world : world;
}

void Transform::LookAt(Vector3 worldTarget) { SetRotation(Quaternion::LookRotation(worldTarget - position())); }

std::string InactiveReason(const GameObject& object, std::string_view shownAs) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    // Walks upwards, so with several hidden ancestors the nearest is named.
    if (o->activeSelf()) continue;
    if (o == &object) return std::string(shownAs) + " is hidden";
    return std::string(shownAs) + " is not active in the hierarchy: its ancestor " + o->name() + " is hidden";
  }
  return {};
}

}  // namespace ms
