#pragma once
// Components: the behaviour attached to scene objects, called by the engine at fixed moments.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Fields.h"
#include "platform/core/Handlers.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ms {

class Camera;
class Collider;
class Engine;
class GameObject;
class Transform;

// A component class's name without its namespace, as scenario files call it: "ms::GameStart"
// reads as "GameStart". Safe on any thread.
std::string ComponentTypeName(const std::type_info& type);

// The per-frame callbacks a component class may override; the frame's passes call a component only
// for those its class overrides (the others would run the empty defaults below).
enum FrameCallback : std::uint8_t {
  kFixedUpdateCallback = 1,
  kUpdateCallback = 2,
  kLateUpdateCallback = 4,
  kEveryFrameCallback = kFixedUpdateCallback | kUpdateCallback | kLateUpdateCallback,
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  // A disabled component gets no Start, Update or LateUpdate (a canvas is not drawn).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The class name, as scenario files and the autoplay bot call it ("GameStart").
  std::string_view typeName() const;
  // Public handlers by name; components with none offer an empty table.
  virtual const HandlerTable& handlers() const;
  // Public tuning fields by name (MS_FIELD); components with none offer an empty table.
  virtual const FieldTable& fields() const;

  // Runs `sequence` at once to its first wait; it ends when this component's object is destroyed.
  void StartSequence(Sequence sequence);
  void StopAllSequences();

  // Lifecycle callbacks, in frame order. Public so the engine and tests can reach them through
  // the base class; game code never calls them directly.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // After the camera on this object has drawn the frame: the moment for full-screen image passes.
  virtual void OnRenderImage(Camera& /*camera*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  std::uint8_t frameCallbacks_ = kEveryFrameCallback;  // set by AddComponent from the class
  std::size_t index_ = 0;      // slot in the engine's component list
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyRequested_ = false;
};

// The frame callbacks that T or a class between it and Component overrides.
template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
  using Default = void (Component::*)();
  return (std::is_same_v<decltype(&T::FixedUpdate), Default> ? 0 : kFixedUpdateCallback) |
         (std::is_same_v<decltype(&T::Update), Default> ? 0 : kUpdateCallback) |
         (std::is_same_v<decltype(&T::LateUpdate), Default> ? 0 : kLateUpdateCallback);
}

}  // namespace ms
