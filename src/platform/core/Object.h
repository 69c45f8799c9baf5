#pragma once
// Base of everything a scene holds, and the weak handle that reads null once its target is destroyed.

#include <cassert>
#include <memory>

namespace ms {

class Object;

// Shared between an object and every handle to it; the object clears it when it is destroyed.
struct LifeToken {
  Object* target;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->target = nullptr; }

  // False from the moment the engine applies a destroy, before the memory goes.
  bool alive() const { return token_->target != nullptr; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

 protected:
  void MarkDestroyed() { token_->target = nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// A reference from one component to an object or component that may be destroyed under it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? target->token() : nullptr), target_(target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return token_ && token_->target ? target_ : nullptr; }
  // Reaching through a reference whose target is unset or destroyed is a fault in the caller.
  T* operator->() const {
    T* target = get();
    assert(target && "Ref reached through while its target is unset or destroyed: test it (or use get()) first");
    return target;
  }
  T& operator*() const {
    T* target = get();
    assert(target && "Ref dereferenced while its target is unset or destroyed: test it (or use get()) first");
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  std::shared_ptr<LifeToken> token_;
  T* target_ = nullptr;
};

}  // namespace ms
