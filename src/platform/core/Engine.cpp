/*
 * Drives the frame loop and the lifetime of scene objects and their components. An attached
 * component waits in dormant_; waking moves it to components_, with a matching entry in passes_,
 * and index_ names its slot in whichever list holds it. Destroy only queues: ApplyDestroys runs
 * the teardown callbacks between steps, and CompactLists then closes the gaps and frees the
 * memory, so raw pointers and indices stay good during a pass. Component callbacks go through
 * Guarded, which logs an exception and lets the pass go on.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/core/CallEach.h"
#include "platform/core/CallbackFailure.h"
#include "platform/core/PerEngine.h"

namespace ms {

namespace {
// A frame that runs late does not run more than this many fixed steps to catch up.
constexpr int kMaxFixedStepsPerFrame = 16;

// The engine whose PerEngine fields this thread reaches, and this thread's live engines, oldest
// first: when the running one goes, the newest of the others takes its place.
thread_local Engine* running = nullptr;
thread_local std::vector<Engine*> live;
}  // namespace

// The slots follow the latest Enter on this thread, so the same PerEngine field reaches another
// engine's state once that engine has run.
SlotStore& detail::RunningEngineSlots() {
  assert(running && "A PerEngine field was reached with no engine on this thread: make an Engine first.");
  return running->slots();
}

Engine::Engine(EngineOptions options)
    : prefs_(options.prefs ? std::move(options.prefs) : std::make_unique<PrefStore>()),
      services_(std::move(options.services)),
      resources_(std::move(options.assetsRoot)),
      random_(SubsystemSeed(options.seed, RandomSubsystem::Game)),
      frameSeconds_(options.frameSeconds),
      stopOnSceneBuildFailure_(options.stopOnSceneBuildFailure),
      frameWatch_(options.frameWatch),
      ads_(std::move(options.ads)) {
  assert(frameSeconds_ > 0 && "Need a positive frame time!");
  // Tests the members, because the options' pointers have been moved out by now. It throws before
  // the engine joins live: a constructor that throws runs no destructor, so nothing would take the
  // entry out again.
  if (!services_ || !ads_)
    throw std::invalid_argument("An engine needs its host's services and ad SDK in its options; "
                                "the headless host's come from WithHeadlessHost.");
  live.push_back(this);
  Enter();
  scheduler_.SetFrameWatch(frameWatch_);
  services_->Attach(*this);
  analytics_.Add(&recorder_, &recorder_);
  ads_->Attach(*this);
  AddFrameStartHook([this] { ads_->OnFrameStart(); });
  AddFocusListener([this](bool focus) { ads_->OnAppFocusChanged(focus); });
}

Engine::~Engine() {
  // Tear the world down with the usual callbacks, then let the store write what is left.
  Enter();
  // Only roots are queued, since DestroyNow takes the children along. Destroy does not touch
  // objects_, so walking it here is sound.
  for (auto& object : objects_)
    if (object && object->alive() && !object->parent()) Destroy(object.get());
  ApplyDestroys();
  prefs_->Flush();
  // What the layers above kept goes before the host pieces it may hold (an ad the ad SDK made).
  slots_ = SlotStore{};
  std::erase(live, this);
  // With engines A, B and C made in that order, destroying a running C hands the thread to B,
  // while destroying a running A hands it to C.
  if (running == this) running = live.empty() ? nullptr : live.back();
}

void Engine::Enter() { running = this; }

// --- Scenes -------------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  scenes_.insert_or_assign(buildIndex, SceneEntry{std::move(name), std::move(builder)});
}

std::string Engine::SceneName(int buildIndex) const {
  const auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? std::string() : it->second.name;
}

// Copies the registered builder at the time of the request, so registering the index anew later in
// the frame does not change this load. An unknown index leaves an earlier request standing.
void Engine::LoadScene(int buildIndex) {
  const auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    log_.Error("Scene with build index " + std::to_string(buildIndex) +
               " cannot be loaded: no scene is registered under it. Register it with RegisterScene.");
    return;
  }
  pendingLoad_ = PendingLoad{buildIndex, it->second.builder};
}

void Engine::LoadSceneWith(int buildIndex, SceneBuilder builder) {
  pendingLoad_ = PendingLoad{buildIndex, std::move(builder)};
}

void Engine::ApplyPendingLoadNow() {
  assert(!inFrame_ && "ApplyPendingLoadNow is for the app's start, between frames; inside a frame use LoadScene.");
  ApplyPendingLoad();
}

void Engine::ApplyPendingLoad() {
  if (!pendingLoad_) return;
  Enter();
  // The request is taken out before any callback or builder runs, so a LoadScene made by one of
  // them stays as a new request instead of being wiped here.
  PendingLoad load = std::move(*pendingLoad_);
  pendingLoad_.reset();

  for (auto& object : objects_)
    if (object && object->alive() && !object->parent() && !object->persistent_) Destroy(object.get());
  ApplyDestroys();

  loadedScene_ = load.buildIndex;
  // ApplyDestroys has just closed the gaps in dormant_, and while building_ is set Attach only
  // appends to it. With 3 entries left and 5 components built, the new ones are at indices 3 to 7.
  const std::size_t firstNew = dormant_.size();
  // Holds back Awake, OnEnable and OnDisable in Attach, OnEnabledChanged and OnActiveChanged until
  // the whole scene exists.
  building_ = true;
  try {
    load.builder(*this);
  } catch (const std::exception& e) {
    const std::string message = "Building scene " + std::to_string(load.buildIndex) + " failed: " + e.what();
    log_.Error(message);
    // Cleared before the throw, so the engine does not stay in building mode. Without the throw,
    // whatever the builder made is still woken below.
    building_ = false;
    if (stopOnSceneBuildFailure_) throw SceneBuildError(message);
  }
  // Deferred children of what the scene shows at once are part of the scene from the start.
  for (const Ref<GameObject>& parent : std::exchange(deferredInLoad_, {}))
    if (parent && parent->activeInHierarchy()) parent->BuildDeferredChildren();
  building_ = false;

  // Awake for the whole scene first, so every instance is registered before any OnEnable.
  const std::vector<Component*> built(dormant_.begin() + static_cast<std::ptrdiff_t>(firstNew), dormant_.end());
  // Walks a copy, because CallAwake empties dormant_ slots and callbacks may attach more. The
  // flags are read again for each component: an earlier Awake may have activated an object and so
  // woken this one already.
  for (Component* c : built)
    if (c && !c->awoken_ && c->gameObject().activeInHierarchy()) CallAwake(*c);
  // enableCalled_ keeps a component that was enabled during the Awake round, through Activate or
  // SetEnabled, from getting OnEnable twice.
  for (Component* c : built)
    if (c && c->awoken_ && c->enabled_ && !c->enableCalled_ && c->gameObject().activeInHierarchy()) CallOnEnable(*c);
  ApplyDestroys();
  // Listeners hear of the scene after its Awake and OnEnable calls, but before the Start pass of
  // the frame.
  CallEach(sceneListeners_, loadedScene_);
}

// --- Frames -------------------------------------------------------------------------------------

template <class F>
void Engine::Guarded(Component& component, const char* callback, F&& f) {
  Enter();
  // For a GameStart whose Start throws "no data" on an object named Menu, the message reads
  // "GameStart.Start on Menu failed: no data".
  const auto fail = [&](const std::string& reason) {
    const std::string message =
        std::string(component.typeName()) + "." + callback + " on " + component.gameObject().name() + " failed" + reason;
    log_.Error(message);
    CallbackFailure::Report(message);
  };
  try {
    f();
  } catch (const std::exception& e) {
    fail(std::string(": ") + e.what());
  } catch (...) {
    fail("");
  }
}

template <class F>
void Engine::Call(Component& component, const char* callback, F&& f) {
  // Has to be a named variable: a temporary would end before the callback runs.
  const FrameWatch::Scope watched(frameWatch_, typeid(component), callback);
  Guarded(component, callback, f);
}

// The component must still be dormant, as index_ is read as a slot of dormant_. That slot is set
// to null, not erased, so the other components' indices stay right until CompactLists.
void Engine::CallAwake(Component& c) {
  dormant_[c.index_] = nullptr;
  c.index_ = components_.size();
  components_.push_back(&c);
  // Pushed in step with components_, since both share one index. A class that overrides only
  // Update gets 2 | 0x80 = 0x82.
  passes_.push_back(c.frameCallbacks_ | kAwaitsStart);
  listsDirty_ = true;
  // Set before the callback, so that code reached from Awake does not wake the component again and
  // Teardown looks for it in the right list.
  c.awoken_ = true;
  Call(c, "Awake", [&] { c.Awake(); });
}

void Engine::CallOnEnable(Component& c) {
  // Set first, so a component that disables itself inside OnEnable gets its matching OnDisable at
  // once through OnEnabledChanged.
  c.enableCalled_ = true;
  Call(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::CallOnDisable(Component& c) {
  c.enableCalled_ = false;
  Call(c, "OnDisable", [&] { c.OnDisable(); });
}

std::size_t Engine::NextInPass(std::size_t i, std::size_t count, std::uint8_t bits) const {
  // Eight entries at a time where none has the bits: most components take part in few passes.
  constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
  // Steps singly up to a multiple of 8. From i = 3 with count = 20 it tests 3 to 7 here, then 8 to
  // 15 as one block, then 16 to 19 singly, as a block there would pass the end.
  for (; i < count && i % 8 != 0; ++i)
    if (passes_[i] & bits) return i;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, passes_.data() + i, sizeof eight);
    // The product repeats bits in each byte (2 gives 0x0202020202020202). A hit only says that one
    // of the eight matches; the loop below finds which, so byte order does not matter.
    if (eight & (kEveryByte * bits)) break;
  }
  for (; i < count; ++i)
    if (passes_[i] & bits) return i;
  return count;
}

template <class F>
void Engine::ForEachRunning(const char* callback, FrameCallback pass, F&& f) {
  // The frame's busiest loop: it tells a frame watch of each component with a single store.
  FrameWatch* const watch = frameWatch_;
  if (watch) watch->BeginPass(callback);
  // Components added during the pass join from the next pass.
  const std::size_t count = components_.size();
  // Goes by index because a callback may add components and make the vector reallocate. Additions
  // go to the end and gaps are closed between passes, so i keeps its meaning.
  for (std::size_t i = NextInPass(0, count, pass); i < count; i = NextInPass(i + 1, count, pass)) {
    Component* c = components_[i];
    // passes_ only tells what the class overrides; the state is read at the moment of the call, so
    // a component switched off earlier in this pass is skipped. One with a destroy merely queued
    // still runs.
    if (!c || !c->started_ || !c->enabled_ || !c->gameObject().activeInHierarchy()) continue;
    if (watch) watch->PassReaches(typeid(*c));
    // Guarded and not Call, since the watch has already been told through PassReaches.
    Guarded(*c, callback, [&] { f(*c); });
  }
  if (watch) watch->EndPass();
}

void Engine::RenderCameras() {
  // A pass may switch a camera off; walk a copy so the list stays as it was for this frame.
  const std::vector<Camera*> cameras = rendering_.cameras();
  for (Camera* camera : cameras) {
    // Tested when its turn comes, so a camera switched off by an earlier camera's pass does not
    // render.
    if (!camera->alive() || !camera->isActiveAndEnabled()) continue;
    const auto& components = camera->gameObject().components();
    const std::size_t count = components.size();  // components added by a pass join next frame
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components[i].get();
      if (c->alive() && c->started_ && c->isActiveAndEnabled()) Call(*c, "OnRenderImage", [&] { c->OnRenderImage(*camera); });
    }
  }
}

void Engine::RunFixedSteps() {
  const float step = clock_.fixedDeltaTime();
  fixedAccumulator_ += clock_.deltaTime();
  int steps = 0;
  // With a step of 0.02 and frames of 0.0333, the first frame runs one step and keeps 0.0133; the
  // second has 0.0467, runs two and keeps 0.0067. The small tolerance stops rounding from delaying
  // a step that is due.
  while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    physics_.Step([this](Component& c, Collider& other) {
      Call(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
    });
    // Destroys are applied only after the last fixed step of the frame, so an object destroyed in
    // one step still takes part in the remaining ones.
    ForEachRunning("FixedUpdate", kFixedUpdateCallback, [](Component& c) { c.FixedUpdate(); });
  }
  // Drops the backlog at the limit, so it cannot pile up over slow frames. A delta of 1 second at
  // a step of 0.02 owes 50 steps: 16 run and the other 0.68 seconds are lost.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::Step(double realDelta) {
  assert(!inFrame_ && "Step was called from inside a frame; queue the work for the next frame instead.");
  Enter();
  inFrame_ = true;
  if (frameWatch_) frameWatch_->FrameBegun();
  clock_.BeginFrame(realDelta);
  rendering_.BeginFrame();
  ApplyPendingLoad();
  CallEach(frameStartHooks_);
  ApplyDestroys();

  RunFixedSteps();
  ApplyDestroys();

  // Components that wake during this pass lie beyond count and get their Start next frame.
  const std::size_t count = components_.size();
  for (std::size_t i = NextInPass(0, count, kAwaitsStart); i < count; i = NextInPass(i + 1, count, kAwaitsStart)) {
    Component* c = components_[i];
    // A disabled or inactive component keeps its kAwaitsStart bit, so it is looked at again each
    // frame until it can start.
    if (!c || c->started_ || !c->enabled_ || !c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
    passes_[i] &= ~kAwaitsStart;
    // Set before the call, so a Start that throws still counts as done and is not repeated.
    c->started_ = true;
    Call(*c, "Start", [&] { c->Start(); });
  }
  // No destroys are applied between Start and Update, so a component destroyed in a Start of this
  // frame can still get its Update.
  ForEachRunning("Update", kUpdateCallback, [](Component& c) { c.Update(); });
  ApplyDestroys();

  scheduler_.ResumeTimed();
  ApplyDestroys();

  ForEachRunning("LateUpdate", kLateUpdateCallback, [](Component& c) { c.LateUpdate(); });
  ApplyDestroys();
  RenderCameras();
  ApplyDestroys();
  if (drawHook_) drawHook_();

  scheduler_.ResumeEndOfFrame();
  ApplyDestroys();

  // Comes after the end-of-frame sequences, so their writes belong to this frame's commit.
  prefs_->CommitFrame();
  inFrame_ = false;
  if (frameWatch_) frameWatch_->FrameEnded();
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

void Engine::RunSeconds(double seconds) {
  // Without the tolerance, 30 frames of 1/30 second whose sum rounds to just under 1 would cost a
  // 31st frame. Zero or negative seconds run no frame.
  const double end = clock_.realTime() + seconds - 1e-9;
  while (clock_.realTime() < end) Step();
}

// --- Objects ------------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  // Objects are held by pointer, so the returned reference stays good when objects_ grows.
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
    object.RefreshActiveInHierarchy();
  }
  return object;
}

void Engine::SetParent(GameObject& object, GameObject* parent) {
  if (object.parent_ == parent) return;
  for (GameObject* p = parent; p; p = p->parent_)
    assert(p != &object && "SetParent would make an object its own ancestor; pick another parent.");
  // Read before the links change, because OnActiveChanged compares it with the new state.
  const bool wasActive = object.activeInHierarchy();
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = parent;
  if (parent) parent->children_.push_back(&object);
  physics_.OnReparented();
  object.RefreshActiveInHierarchy();
  object.transform().OnWatchedChanged();
  // Last, so that the callbacks it sets off see the finished hierarchy, with the activity state
  // already refreshed.
  OnActiveChanged(object, wasActive);
}

void Engine::DeferChildren(GameObject& parent, std::function<void(GameObject&)> build) {
  parent.deferredChildren_ = std::move(build);
  if (building_) deferredInLoad_.emplace_back(&parent);
  else if (parent.activeInHierarchy()) parent.BuildDeferredChildren();
}

void Engine::BuildChildren(GameObject& parent, const std::function<void(GameObject&)>& build) {
  // The old value is restored afterwards, so a build nested in a scene load does not end the
  // load's own building mode.
  const bool wasBuilding = std::exchange(building_, true);
  try {
    build(parent);
  } catch (const std::exception& e) {
    log_.Error("Building the children of " + parent.path() + " failed: " + e.what());
  }
  building_ = wasBuilding;
}

void Engine::Attach(Component& component) {
  // Enters dormant_ even when the component wakes straight away, because CallAwake expects to find
  // it there.
  component.index_ = dormant_.size();
  dormant_.push_back(&component);
  if (building_ || !component.gameObject().activeInHierarchy()) return;
  CallAwake(component);
  // enabled_ is read after Awake, so a component that switches itself off there gets no OnEnable.
  if (component.enabled_ && component.alive()) CallOnEnable(component);
}

void Engine::OnEnabledChanged(Component& c) {
  // Physics hears of the change before the early return, so colliders switched during a build or
  // on inactive objects count too.
  if (c.gameObject().hasColliders()) physics_.OnChanged(c.gameObject());
  if (building_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
  // Comparing with enableCalled_ keeps OnEnable and OnDisable in pairs.
  if (c.enabled_ && !c.enableCalled_) CallOnEnable(c);
  else if (!c.enabled_ && c.enableCalled_) CallOnDisable(c);
}

void Engine::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
  const bool now = object.activeInHierarchy();
  if (building_ || now == wasActiveInHierarchy) return;
  if (now) Activate(object);
  else Deactivate(object);
}

void Engine::Activate(GameObject& object) {
  // By index, as an Awake or OnEnable may add components to this object. Attach wakes those
  // itself, and the flags below keep them from being called twice.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.alive()) continue;
    if (!c.awoken_) CallAwake(c);
    // Activity is read again because the Awake just run may have hidden the object.
    if (c.enabled_ && !c.enableCalled_ && object.activeInHierarchy()) CallOnEnable(c);
  }
  // Built before children_ is copied, so the new children are activated by the loop below. Their
  // components are still dormant and wake there.
  object.BuildDeferredChildren();
  const auto children = object.children_;
  for (GameObject* child : children)
    if (child->activeSelf_ && child->alive()) Activate(*child);
}

void Engine::Deactivate(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Tests enableCalled_ and not enabled_, so only a component that had its OnEnable gets
    // OnDisable. Children with activeSelf_ off are skipped below, as they were inactive already.
    if (c.alive() && c.enableCalled_) CallOnDisable(c);
  }
  const auto children = object.children_;
  for (GameObject* child : children)
    if (child->activeSelf_ && child->alive()) Deactivate(*child);
}

void Engine::Destroy(GameObject* object) {
  // The flag keeps an object from being queued twice. Until the queue is applied it stays alive
  // and can still be found.
  if (!object || !object->alive() || object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || !component->alive() || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.push_back(component);
}

void Engine::ApplyPendingDestroys() {
  assert(!inFrame_ && "ApplyPendingDestroys is for callers outside a frame; the frame applies its own.");
  ApplyDestroys();
}

void Engine::ApplyDestroys() {
  // Callbacks of what is destroyed may destroy more; take the queues until they stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Takes the whole queue away first, since callbacks may push to destroyQueue_ while this batch
    // is walked. An object that went with its parent earlier in the batch is then no longer alive
    // and is passed over.
    auto objects = std::exchange(destroyQueue_, {});
    for (GameObject* object : objects)
      if (object->alive()) DestroyNow(*object);
    auto components = std::exchange(componentDestroyQueue_, {});
    for (Component* component : components) {
      if (!component->alive()) continue;
      GameObject& owner = component->gameObject();
      Teardown(*component);
      auto& list = owner.components_;
      const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
      if (it != list.end()) {
        // Kept until the queues are empty, because a later round may still hold a pointer to this
        // component and ask whether it is alive.
        graveyard_.push_back(std::move(*it));
        list.erase(it);
      }
    }
  }
  if (listsDirty_) CompactLists();
  graveyard_.clear();
}

void Engine::Teardown(Component& c) {
  if (c.enableCalled_) CallOnDisable(c);
  if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
  // After both callbacks, so that sequences they start are stopped as well. The slot is emptied
  // next, while index_ and awoken_ still name the right list.
  scheduler_.StopAll(c);
  (c.awoken_ ? components_ : dormant_)[c.index_] = nullptr;
  c.MarkDestroyed();
  listsDirty_ = true;
}

void Engine::DestroyNow(GameObject& object) {
  // A copy, because each child erases itself from children_ as it goes.
  const auto children = object.children_;
  for (GameObject* child : children)
    if (child->alive()) DestroyNow(*child);
  // By index: a component's OnDisable or OnDestroy may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i)
    if (object.components_[i]->alive()) Teardown(*object.components_[i]);
  // Children those callbacks made go with the object rather than outlive their parent.
  while (!object.children_.empty()) DestroyNow(*object.children_.back());
  // Drops a builder that has not run, so nothing can build children under a destroyed object.
  object.deferredChildren_ = nullptr;
  if (object.parent_) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  object.RefreshActiveInHierarchy();
  // Only marks it: the memory stays in objects_ until CompactLists, so queued pointers can still
  // be tested with alive().
  object.MarkDestroyed();
  listsDirty_ = true;
}

void Engine::CompactLists() {
  listsDirty_ = false;
  for (auto& object : objects_) {
    if (!object || object->alive()) continue;
    for (auto& component : object->components_) graveyard_.push_back(std::move(component));
    object->components_.clear();
  }
  // Objects are freed after their components, which still name them until then.
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  for (auto& object : objects_)
    if (object && !object->alive()) deadObjects.push_back(std::move(object));
  std::erase(objects_, nullptr);
  // Must run before components_ loses its nulls, which tell what entries to drop. For components
  // A, null, C the entries a, b, c become a, c, and C's index_ then goes from 2 to 1.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]) passes_[kept++] = passes_[i];
  passes_.resize(kept);
  for (auto* list : {&components_, &dormant_}) {
    std::erase(*list, nullptr);
    for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->index_ = i;
  }
  graveyard_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Marks the root because a scene load reads the flag on roots alone; marking a child therefore
  // keeps its whole tree.
  object->root()->persistent_ = true;
}

std::vector<GameObject*> Engine::objects() const {
  std::vector<GameObject*> live;
  live.reserve(objects_.size());
  for (const auto& object : objects_)
    if (object && object->alive()) live.push_back(object.get());
  return live;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (object && object->alive() && object->tag_ == tag && object->activeInHierarchy()) return object.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_)
    if (object && object->alive() && object->tag_ == tag && object->activeInHierarchy()) found.push_back(object.get());
  return found;
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object && object->alive() && object->name_ == name && object->activeInHierarchy()) return object.get();
  return nullptr;
}

Camera* Engine::mainCamera() const {
  for (const auto& object : objects_) {
    if (!object || !object->alive() || object->tag_ != "MainCamera" || !object->activeInHierarchy()) continue;
    // A disabled camera does not end the search; a later object with the tag may still supply one.
    if (Camera* camera = object->GetComponent<Camera>(); camera && camera->enabled()) return camera;
  }
  return nullptr;
}

// --- Focus --------------------------------------------------------------------------------------

void Engine::SetFocus(bool hasFocus) {
  if (hasFocus_ == hasFocus) return;
  hasFocus_ = hasFocus;
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // enabled_ is not tested, so disabled components hear of focus changes too.
    if (!c || !c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
    Call(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    if (components_[i] == c) Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(!hasFocus); });
  }
  CallEach(focusListeners_, hasFocus);
  // Inside a frame the next step's ApplyDestroys does this; applying it here could free objects a
  // running pass still walks.
  if (!inFrame_) ApplyDestroys();
}

}  // namespace ms
