#pragma once
// Scene objects: name, tag, layer, active flag, parent, transform and components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Watched.h"

namespace ms {

class Collider;
class Component;
class Engine;
class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Watched<Vector3, Transform> localPosition{*this, {}};
  Watched<Quaternion, Transform> localRotation{*this, {}};
  Watched<Vector3, Transform> localScale{*this, Vector3::One()};

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // World-space position and rotation through the parent chain (scale is left out of positions
  // on purpose: the game only scales UI and props, never a parent of something it moves). Kept
  // from one change to the next: a read walks up only as far as the first unchanged parent.
  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion world);
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void Rotate(Vector3 axis, float degrees) { localRotation = localRotation.get() * Quaternion::AngleAxis(degrees, axis); }
  void LookAt(Vector3 worldTarget);

  // Changes each time this transform or one of its parents changes (a move, a turn, a new
  // scale, a new parent); what is worked out from the world pose is kept while it stays the same.
  std::uint64_t changeStamp() const { return changeStamp_; }

  // The local values or the parent changed: this world pose and those below it are worked out
  // again when next read.
  void OnWatchedChanged();

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  const Pose& World() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;

  GameObject& owner_;
  mutable Pose world_;
  mutable bool stale_ = true;
  std::uint64_t changeStamp_ = 0;
};

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  // Where one object fills the references of several fields, it is named after one and also
  // answers to the others, so that every field's name finds it.
  void AddAlias(std::string alias) { aliases_.push_back(std::move(alias)); }
  const std::vector<std::string>& aliases() const { return aliases_; }
  // The object's name or one of its aliases.
  bool AnswersTo(std::string_view name) const;
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // The object and all its parents are active (kept up to date as objects are shown, hidden and
  // moved under other parents, since every pass of the frame asks it of every component).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object; components get OnEnable / OnDisable as their state changes.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const {
    BuildDeferredChildren();
    return children_;
  }
  GameObject* root();
  // Path from the root, names joined by '/'.
  std::string path() const;
  // The first descendant (any depth) with this name.
  GameObject* FindChild(std::string_view name) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return engine_; }
  bool persistent() const;

 private:
  friend class Engine;
  friend class PhysicsWorld;
  friend class Transform;
  GameObject(Engine& engine, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  // Works out activeInHierarchy again for this object and those below it.
  void RefreshActiveInHierarchy();
  // Children handed to Engine::DeferChildren come into being the first time they are needed.
  void BuildDeferredChildren() const;

  Engine& engine_;
  std::string name_;
  std::vector<std::string> aliases_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;        // set on roots by DontDestroyOnLoad
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  mutable std::function<void(GameObject&)> deferredChildren_;  // see Engine::DeferChildren
  std::vector<std::unique_ptr<Component>> components_;
  // The physics world's slots of the colliders registered on it: the first in the object itself,
  // since a move reads them and most objects hold one.
  static constexpr std::uint32_t kNoColliderSlot = ~std::uint32_t{0};
  bool hasColliders() const { return firstColliderSlot_ != kNoColliderSlot; }
  std::uint32_t firstColliderSlot_ = kNoColliderSlot;
  std::vector<std::uint32_t> moreColliderSlots_;
  Transform transform_{*this};
};

// Why `object` is not active in the hierarchy, naming it as `shownAs`: "X is hidden", or "X is not
// active in the hierarchy: its ancestor P is hidden". Empty when it is active.
std::string InactiveReason(const GameObject& object, std::string_view shownAs);

}  // namespace ms

#include "platform/core/Component.h"

namespace ms {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->frameCallbacks_ = FrameCallbacksOf<T>();
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  BuildDeferredChildren();
  for (const GameObject* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
  BuildDeferredChildren();
  for (const GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace ms
