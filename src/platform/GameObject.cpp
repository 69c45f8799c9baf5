/*
 * Implements the object tree and the world-space side of transforms. Activity, root and
 * persistence are found by walking parent links on each call, so nothing needs refreshing when an
 * ancestor changes. World position and rotation are composed recursively from the parent's values
 * and the local ones, and the world setters invert that step. Changes of activity and new
 * components are passed on to the engine.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace ms {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !alive()) return;
  // Must be read before the flag changes. Under an inactive parent it is false, and the hierarchy
  // state stays false after the change too.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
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

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  // Depth first: a match deep under the first child wins over the second child itself.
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

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->position() + p->rotation() * localPosition : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  if (!p) {
    localPosition = world;
    return;
  }
  // The conjugate equals the inverse only for a unit quaternion, so parent rotations must be
  // normalised.
  const Quaternion inv{-p->rotation().x, -p->rotation().y, -p->rotation().z, p->rotation().w};
  // With an unrotated parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0).
  localPosition = inv * (world - p->position());
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  if (!p) {
    localRotation = world;
    return;
  }
  const Quaternion pr = p->rotation();
  localRotation = Quaternion{-pr.x, -pr.y, -pr.z, pr.w} * world;
}

void Transform::LookAt(Vector3 worldTarget) { SetRotation(Quaternion::LookRotation(worldTarget - position())); }

}  // namespace ms
