#pragma once
// The engine the game runs on: scenes by build index, the object and component lifecycle, the
// frame order, the clocks, timed sequences, and the services every component reaches through it.
//
// One frame:
//   1. a pending scene load: the old scene's objects are destroyed (not the surviving ones), the
//      new scene is built, then Awake and OnEnable run for its active objects in creation order;
//      then the host services deliver their notifications (frame-start hooks);
//   2. fixed steps for the game time passed (physics step, trigger callbacks, FixedUpdate);
//   3. Start for every enabled component not yet started, then Update for all;
//   4. sequences whose wait is over (next frame, game seconds, real seconds) resume;
//   5. LateUpdate, then each enabled camera's image passes (OnRenderImage), then the frontend draws;
//   6. sequences waiting for the end of the frame resume;
//   7. the store commits this frame's writes.
// Objects destroyed during a step are taken away after that step, never in the middle of a pass.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AdSdk.h"
#include "platform/services/AnalyticsRecorder.h"
#include "platform/core/Audio.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameWatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "platform/core/RandomStream.h"
#include "platform/core/Rendering.h"
#include "platform/core/Resources.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/SlotStore.h"
#include "platform/services/Services.h"

namespace ms {

// What an engine is built from. The host's pieces (services, ad SDK) are required; the headless
// host's come from WithHeadlessHost in platform/headless.
struct EngineOptions {
  std::unique_ptr<PrefStore> prefs;        // default: an in-memory store
  std::unique_ptr<Services> services;      // the host's device services
  std::unique_ptr<AdSdk> ads;              // the host's primary ad SDK
  std::filesystem::path assetsRoot;        // folder of text resources
  double frameSeconds = 1.0 / 30.0;        // real time per headless frame
  std::uint64_t seed = 0;                  // the run seed; the game's chance draws from its stream
  // A scene whose builder throws: false logs the error and goes on with what was built (tests of
  // one component); true throws SceneBuildError out of the frame, so the app stops with the reason
  // instead of playing a half-built scene.
  bool stopOnSceneBuildFailure = false;
  // Where the engine records its frames and the component callback running, for a watcher on
  // another thread or, through shared memory, in another process (the scenario runner's); it
  // must outlive the engine. None: nothing recorded.
  FrameWatch* frameWatch = nullptr;
};

// A scene could not be built; the message names the scene and the builder's reason.
struct SceneBuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  // Throws std::invalid_argument when the options lack the host's services or ad SDK.
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- Scenes -------------------------------------------------------------------------------
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  std::string SceneName(int buildIndex) const;
  // Takes effect at the start of the next frame; the last request of a frame wins.
  void LoadScene(int buildIndex);
  // As LoadScene, but builds the scene with `builder` instead of the registered one.
  void LoadSceneWith(int buildIndex, SceneBuilder builder);
  // Takes a requested load into effect now, between frames: the app's start, where the first
  // scene is in place (Awake and OnEnable run) before the first frame.
  void ApplyPendingLoadNow();
  int loadedScene() const { return loadedScene_; }
  bool sceneLoadPending() const { return pendingLoad_.has_value(); }
  void AddSceneLoadedListener(std::function<void(int)> listener) { sceneListeners_.push_back(std::move(listener)); }

  // --- Frames -------------------------------------------------------------------------------
  void Step() { Step(frameSeconds_); }
  void Step(double realDelta);
  void RunFrames(int count);
  // Advances frame by frame until at least `seconds` of real time have passed.
  void RunSeconds(double seconds);
  double frameSeconds() const { return frameSeconds_; }
  bool inFrame() const { return inFrame_; }
  // The frontend's turn to draw (frame step 5).
  void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
  // Host services that deliver their notifications (the ad SDK's) on the main thread do it here:
  // at the start of each frame, after a pending scene load, before the fixed steps.
  void AddFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }

  // --- Objects ------------------------------------------------------------------------------
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroys the object with its children and components after the current step.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Takes destroys requested outside a frame (tests, the scenario runner) into effect.
  void ApplyPendingDestroys();
  // Keeps the object's root alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  void SetParent(GameObject& object, GameObject* parent);
  // Leaves the children of a hidden `parent` unbuilt until they are needed: `build` runs, as scene
  // building does, when the parent first becomes active in the hierarchy or when something looks
  // below it (children, FindChild, GetComponent(s)InChildren). Until then only the parent exists,
  // and listings of the whole scene (objects, Find, FindObjectsOfType) do not show what it will hold.
  void DeferChildren(GameObject& parent, std::function<void(GameObject&)> build);

  // Every live object (loaded scene and survivors) in creation order.
  std::vector<GameObject*> objects() const;
  // The first active object with this tag, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The first active object with this name, or nullptr.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The enabled camera on an active object tagged "MainCamera".
  Camera* mainCamera() const;

  // --- Focus --------------------------------------------------------------------------------
  // The app loses or regains focus (and goes to the background or foreground).
  void SetFocus(bool hasFocus);
  bool hasFocus() const { return hasFocus_; }
  void AddFocusListener(std::function<void(bool)> listener) { focusListeners_.push_back(std::move(listener)); }

  // --- Services -----------------------------------------------------------------------------
  Clock& time() { return clock_; }
  const Clock& time() const { return clock_; }
  Log& log() { return log_; }
  PrefStore& prefs() { return *prefs_; }
  Services& services() { return *services_; }
  AudioState& audio() { return audio_; }
  RenderSettings& renderSettings() { return renderSettings_; }
  const RenderSettings& renderSettings() const { return renderSettings_; }
  RenderWorld& rendering() { return rendering_; }
  const RenderWorld& rendering() const { return rendering_; }
  ScreenState& screen() { return screen_; }
  const ScreenState& screen() const { return screen_; }
  Resources& resources() { return resources_; }
  PhysicsWorld& physics() { return physics_; }
  // The game's own stream of chance, derived from the run seed (the kit and the bot have theirs).
  RandomStream& random() { return random_; }
  const PhysicsWorld& physics() const { return physics_; }
  SequenceScheduler& sequences() { return scheduler_; }
  EngineAnalyticsService& analyticsService() { return analytics_; }
  AnalyticsSdk& analyticsSdk() { return analytics_; }
  AnalyticsRecorder& analyticsRecorder() { return recorder_; }
  // Both channels as the game reaches them, where tests make one fail.
  AnalyticsFanout& analyticsChannels() { return analytics_; }
  // The host's primary ad SDK. It hears of focus changes and delivers its notifications at frame start.
  AdSdk& ads() { return *ads_; }
  const AdSdk& ads() const { return *ads_; }
  // State the layers above keep per engine (the shooter kit's hook slots, the PerEngine fields).
  SlotStore& slots() { return slots_; }
  // Makes this the engine whose PerEngine fields this thread reaches. Every frame, callback and
  // scene change does it; a test that drives two engines calls it before it reaches into the one
  // that did not run last.
  void Enter();
  // Another place that every analytics event goes to (the JSON-lines file of a run).
  void AddAnalyticsSink(EngineAnalyticsService* engineSink, AnalyticsSdk* sdkSink) {
    analytics_.Add(engineSink, sdkSink);
  }

 private:
  friend class Component;
  friend class GameObject;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct PendingLoad {
    int buildIndex;
    SceneBuilder builder;
  };

  void Attach(Component& component);
  // Runs a deferred builder with the objects it makes waiting, as a scene's do, for Activate.
  void BuildChildren(GameObject& parent, const std::function<void(GameObject&)>& build);
  void OnEnabledChanged(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void ApplyPendingLoad();
  void RunFixedSteps();
  void RenderCameras();
  void ApplyDestroys();
  void DestroyNow(GameObject& object);
  void Teardown(Component& component);
  void CompactLists();

  // Runs a callback, logging what it throws; Call also tells the frame watch of it.
  template <class F>
  void Guarded(Component& component, const char* callback, F&& f);
  template <class F>
  void Call(Component& component, const char* callback, F&& f);
  void CallAwake(Component& c);
  void CallOnEnable(Component& c);
  void CallOnDisable(Component& c);
  // The first component from `i` on, below `count`, whose entry in passes_ has one of `bits`; `count` if none.
  std::size_t NextInPass(std::size_t i, std::size_t count, std::uint8_t bits) const;
  template <class F>
  void ForEachRunning(const char* callback, FrameCallback pass, F&& f);

  Clock clock_;
  Log log_{clock_};
  SequenceScheduler scheduler_{clock_, log_};
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Services> services_;
  SlotStore slots_;  // outlives the objects, whose teardown may still reach it
  AnalyticsRecorder recorder_{clock_};
  AnalyticsFanout analytics_;
  AudioState audio_;
  RenderSettings renderSettings_;
  RenderWorld rendering_;
  ScreenState screen_;
  Resources resources_;
  PhysicsWorld physics_;
  RandomStream random_;
  double frameSeconds_;
  bool stopOnSceneBuildFailure_;
  FrameWatch* frameWatch_;

  std::map<int, SceneEntry> scenes_;
  std::optional<PendingLoad> pendingLoad_;
  int loadedScene_ = -1;
  std::vector<std::function<void(int)>> sceneListeners_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  // Awoken components in the order they woke; the frame's passes walk only these. Components whose
  // objects were never active wait in `dormant_` (a scene's hidden per-mission groups cost nothing).
  std::vector<Component*> components_;  // null once destroyed
  // By the index in components_: the frame callbacks each component's class overrides, and
  // kAwaitsStart until it has started, so that a pass reads only the components it calls.
  std::vector<std::uint8_t> passes_;
  static constexpr std::uint8_t kAwaitsStart = 0x80;
  std::vector<Component*> dormant_;     // creation order; null once awoken or destroyed
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // freed after the step that destroyed them
  bool listsDirty_ = false;

  bool building_ = false;
  std::vector<Ref<GameObject>> deferredInLoad_;  // parents given DeferChildren while a scene builds
  bool inFrame_ = false;
  bool hasFocus_ = true;
  double fixedAccumulator_ = 0;
  std::function<void()> drawHook_;
  std::vector<std::function<void(bool)>> focusListeners_;
  std::vector<std::function<void()>> frameStartHooks_;
  std::unique_ptr<AdSdk> ads_;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (!object || !object->alive() || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* t = object->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& object : objects_) {
    if (!object || !object->alive() || (!includeInactive && !object->activeInHierarchy())) continue;
    for (const auto& c : object->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) found.push_back(t);
  }
  return found;
}

}  // namespace ms
