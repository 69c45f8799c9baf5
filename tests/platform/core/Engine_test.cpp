/*
 * Drives a headless engine frame by frame and compares what its components, sequences, listeners
 * and host pieces did with an expected list. Small components write their callbacks into a trace
 * owned by the test or count them in a public field, and the test builds objects, calls Step,
 * RunFrames or RunSeconds, then checks the whole order. Scene loads and destroys are queued, so a
 * test has to run a frame or apply the pending destroys before it looks at the result. Frames last
 * 1/30 s, and the timing figures in the tests rest on that.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessHost.h"

namespace ms {
namespace {

using Trace = std::vector<std::string>;

// Writes each callback it receives into a shared trace, prefixed with its object's name.
class Recorder final : public Component {
 public:
  explicit Recorder(Trace& trace) : trace_(trace) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    // Both sequences run to their first wait inside this call, so their notes come later:
    // EndOfFrame in this same frame, NextFrame in the one after.
    Note("Start");
    StartSequence(NextFrameThenEnd());
    StartSequence(EndOfFrameOnce());
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) { trace_.push_back(gameObject().name() + "." + what); }
  // Waits once and finishes, so a recorder leaves a single NextFrame entry in its whole life; a
  // second one would mean the sequence was started twice.
  Sequence NextFrameThenEnd() {
    co_await NextFrame{};
    Note("NextFrame");
  }
  Sequence EndOfFrameOnce() {
    co_await EndOfFrame{};
    Note("EndOfFrame");
  }
  // Held by reference, so the trace has to outlive the component. The tests declare it before the
  // engine for that reason.
  Trace& trace_;
};

// Records when the store hands a frame's writes over, relative to the callbacks.
class TracingPersistence final : public PrefPersistence {
 public:
  explicit TracingPersistence(Trace& trace) : trace_(trace) {}
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override { return {}; }
  // Notes the number of changes in the batch, so a frame that wrote one preference shows as
  // "commit 1".
  void Commit(PrefBatch batch) override { trace_.push_back("commit " + std::to_string(batch.changes.size())); }
  bool Flush() override { return true; }

 private:
  Trace& trace_;
};

// Starts a sequence from its first frame and counts how far it got.
class Waiter final : public Component {
 public:
  enum class Clock { Game, Real };
  Waiter(Clock clock, double seconds) : clock_(clock), seconds_(seconds) {}
  void Start() override { StartSequence(Wait()); }
  bool done = false;
  // Stays at -1 until the wait is over, which no real finishing time can equal.
  double doneAtRealTime = -1;

 private:
  Sequence Wait() {
    // The clock picks the kind of wait, but the finishing moment below is read from real time in
    // both cases, so a game wait also reports when it ended for the player.
    if (clock_ == Clock::Game) co_await WaitForGameSeconds(seconds_);
    else co_await WaitForRealSeconds(seconds_);
    done = true;
    doneAtRealTime = engine().time().realTime();
  }
  Clock clock_;
  double seconds_;
};

// Compares two whole frames entry by entry. Two objects are needed to show that a pass visits both
// of them before the next pass begins: A.Update, B.Update, then A.LateUpdate.
TEST(EngineFrame, RunsCallbacksSequencesAndCommitInFrameOrder) {
  Trace trace;
  EngineOptions options;
  options.prefs = std::make_unique<PrefStore>(std::make_unique<TracingPersistence>(trace));
  Engine engine(WithHeadlessHost(std::move(options)));
  // The fixed step is made as long as a frame, so the second frame holds exactly one FixedUpdate
  // per object.
  engine.time().SetFixedDeltaTime(1.0f / 30.0f);
  engine.RegisterScene(0, "Test", [&](Engine& e) {
    e.CreateObject("A").AddComponent<Recorder>(trace);
    e.CreateObject("B").AddComponent<Recorder>(trace);
    // The only preference written in the test: it accounts for the "commit 1" that closes frame
    // one and for the lack of a commit in frame two.
    e.prefs().SetInt("written", 1);
  });
  engine.LoadScene(0);
  EXPECT_TRUE(trace.empty()) << "a scene load waits for the next frame";

  engine.Step();
  // Waking and enabling are separate passes in a scene load, so B.Awake comes before A.OnEnable.
  // The commit comes last, after the end-of-frame sequences, so writes made there would still
  // belong to this frame.
  const Trace firstFrame = {"A.Awake",    "B.Awake",      "A.OnEnable",   "B.OnEnable",   "A.FixedUpdate",
                            "B.FixedUpdate", "A.Start",    "B.Start",      "A.Update",     "B.Update",
                            "A.LateUpdate", "B.LateUpdate", "A.EndOfFrame", "B.EndOfFrame", "commit 1"};
  // Start has not run when the first fixed step comes, so no FixedUpdate yet in frame one.
  Trace expected = firstFrame;
  std::erase(expected, "A.FixedUpdate");
  std::erase(expected, "B.FixedUpdate");
  EXPECT_EQ(trace, expected);

  trace.clear();
  engine.Step();
  // NextFrame sequences resume between the Update and LateUpdate passes. EndOfFrame is missing
  // because that sequence waited once and ended in frame one.
  const Trace secondFrame = {"A.FixedUpdate", "B.FixedUpdate", "A.Update",     "B.Update",
                             "A.NextFrame",   "B.NextFrame",   "A.LateUpdate", "B.LateUpdate"};
  EXPECT_EQ(trace, secondFrame) << "no writes, no commit";
}

// The passes call a component only for what its class overrides, found when it is added: an
// override in a class between it and Component counts, and a class with no Update still starts.
class UpdatesInTheBase : public Component {
 public:
  explicit UpdatesInTheBase(Trace& trace) : trace_(trace) {}
  void Update() override { trace_.push_back(gameObject().name() + ".Update"); }

 protected:
  Trace& trace_;
};
// Update is inherited and LateUpdate is its own, so looking only at the most derived class would
// lose its Update calls.
class LateUpdatesToo final : public UpdatesInTheBase {
 public:
  using UpdatesInTheBase::UpdatesInTheBase;
  void LateUpdate() override { trace_.push_back(gameObject().name() + ".LateUpdate"); }
};
class StartsOnly final : public Component {
 public:
  explicit StartsOnly(Trace& trace) : trace_(trace) {}
  void Start() override { trace_.push_back(gameObject().name() + ".Start"); }

 private:
  Trace& trace_;
};

TEST(EngineFrame, EachPassReachesTheOverridesOfEveryClassUpTheChain) {
  Trace trace;
  Engine engine{WithHeadlessHost()};
  engine.CreateObject("A").AddComponent<LateUpdatesToo>(trace);
  engine.CreateObject("B").AddComponent<StartsOnly>(trace);
  engine.CreateObject("C").AddComponent<UpdatesInTheBase>(trace);
  engine.RunFrames(2);
  // Frame one gives B.Start, A.Update, C.Update and A.LateUpdate; frame two gives the last three
  // again. B adds nothing after its Start, and A and C are updated although they have no Start of
  // their own.
  EXPECT_EQ(trace, (Trace{"B.Start", "A.Update", "C.Update", "A.LateUpdate", "A.Update", "C.Update", "A.LateUpdate"}));
}

TEST(EngineFrame, HiddenObjectsWaitForAwakeAndStopUpdating) {
  Trace trace;
  Engine engine{WithHeadlessHost()};
  GameObject* hidden = nullptr;
  engine.RegisterScene(0, "Test", [&](Engine& e) {
    GameObject& parent = e.CreateObject("Parent");
    // Assigned when the scene is built, which happens inside Step; the pointer is still null right
    // after LoadScene.
    hidden = &e.CreateObject("Child", &parent);
    hidden->AddComponent<Recorder>(trace);
    // Hiding the parent after the component was added still holds back Awake, because the objects
    // of a scene wake only once its builder has returned.
    parent.SetActive(false);
  });
  engine.LoadScene(0);
  engine.Step();
  EXPECT_TRUE(trace.empty()) << "nothing runs under an inactive parent, not even Awake";

  // Awake and OnEnable run inside this call, without a frame. Start waits for the next Step, which
  // makes it the third entry, index 2.
  hidden->parent()->SetActive(true);
  EXPECT_EQ(trace, (Trace{"Child.Awake", "Child.OnEnable"}));
  engine.Step();
  EXPECT_EQ(trace.at(2), "Child.Start");

  trace.clear();
  // OnDisable is noted at once. The NextFrame sequence was started in the previous frame and is
  // still waiting, so it resumes in the next Step even though the object is hidden.
  hidden->SetActive(false);
  engine.Step();
  EXPECT_EQ(trace, (Trace{"Child.OnDisable", "Child.NextFrame"}))
      << "hiding stops Update but not the object's sequences";
}

TEST(EngineObjects, ReferencesReadNullOnceDestroyed) {
  Trace trace;
  Engine engine{WithHeadlessHost()};
  GameObject& parent = engine.CreateObject("Parent");
  GameObject& child = engine.CreateObject("Child", &parent);
  Recorder& recorder = child.AddComponent<Recorder>(trace);
  Ref<GameObject> parentRef = &parent;
  Ref<GameObject> childRef = &child;
  Ref<Recorder> recorderRef = &recorder;
  // Runs Start, which leaves one sequence waiting for the second frame. Without this step the
  // later check that no sequence is running would prove nothing.
  engine.Step();

  // Only queues the destroy; the references still read as set until ApplyPendingDestroys tears
  // down the parent and its child.
  engine.Destroy(&parent);
  EXPECT_TRUE(childRef) << "a destroy takes effect after the current step";
  engine.ApplyPendingDestroys();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(trace.back(), "Child.OnDestroy");
  EXPECT_EQ(engine.sequences().running(), 0u) << "the destroyed host's sequences ended";
  EXPECT_TRUE(engine.objects().empty());
}

// Adds components to its own object while the object is torn down.
class GrowsOnDestroy final : public Component {
 public:
  explicit GrowsOnDestroy(Trace& trace) : trace_(trace) {}
  void OnDestroy() override {
    // Adding eight components makes the object's own list grow while the teardown is going through
    // it, which a loop holding on to positions in that list would not survive.
    for (int i = 0; i < 8; ++i) gameObject().AddComponent<Recorder>(trace_);
  }

 private:
  Trace& trace_;
};

TEST(EngineObjects, CallbacksThatAddDuringTeardownOrFrameStartAreSafe) {
  Trace trace;
  Engine engine{WithHeadlessHost()};
  GameObject& object = engine.CreateObject("Grows");
  object.AddComponent<GrowsOnDestroy>(trace);
  engine.Step();
  engine.Destroy(&object);
  engine.ApplyPendingDestroys();
  EXPECT_TRUE(engine.objects().empty());

  int added = 0;
  engine.AddFrameStartHook([&] {
    // The inner hooks are added while the hooks are being called. Hooks stay registered, so a
    // second Step would run these 16 again and add 16 more; the count of 16 holds for a single
    // frame only.
    for (int i = 0; i < 16; ++i) engine.AddFrameStartHook([&] { ++added; });
  });
  engine.Step();
  EXPECT_EQ(added, 16) << "hooks added by a hook run in the same frame";
}

// Makes a child under its own object and a new root object while the object is torn down.
class BuildsOnDestroy final : public Component {
 public:
  void OnDestroy() override {
    engine().CreateObject("Orphan", &gameObject());
    engine().CreateObject("Survivor");
  }
};

// Parent and child each build one Orphan and one Survivor as they go down. Both Orphans hang under
// an object being destroyed and must vanish with it, while the two Survivors are roots and stay.
TEST(EngineObjects, ChildrenMadeDuringTeardownGoWithTheirParent) {
  Engine engine{WithHeadlessHost()};
  GameObject& parent = engine.CreateObject("Parent");
  engine.CreateObject("Child", &parent).AddComponent<BuildsOnDestroy>();
  parent.AddComponent<BuildsOnDestroy>();
  engine.Step();
  engine.Destroy(&parent);
  engine.ApplyPendingDestroys();
  std::vector<std::string> left;
  for (GameObject* object : engine.objects()) {
    left.push_back(object->name());
    // A leftover object that still pointed at a destroyed parent would show here, even if the list
    // of names were right.
    EXPECT_EQ(object->parent(), nullptr) << object->name();
  }
  EXPECT_EQ(left, (std::vector<std::string>{"Survivor", "Survivor"}));
}

TEST(EngineObjects, ListenersThatAddListenersWhileTheyAreCalledAreSafe) {
  Engine engine{WithHeadlessHost()};
  engine.RegisterScene(0, "Empty", [](Engine&) {});
  std::vector<int> scenesHeard;
  engine.AddSceneLoadedListener([&](int scene) {
    // The outer listener adds 16 listeners and then notes the scene itself, which gives 17 entries
    // of scene 0. The focus listener below does not count itself, so it gives 16.
    for (int i = 0; i < 16; ++i) engine.AddSceneLoadedListener([&](int s) { scenesHeard.push_back(s); });
    scenesHeard.push_back(scene);
  });
  int focusHeard = 0;
  engine.AddFocusListener([&](bool) {
    for (int i = 0; i < 16; ++i) engine.AddFocusListener([&](bool) { ++focusHeard; });
  });
  engine.LoadScene(0);
  engine.Step();
  engine.SetFocus(false);
  EXPECT_EQ(scenesHeard, std::vector<int>(17, 0)) << "listeners added by a listener hear the same load";
  EXPECT_EQ(focusHeard, 16) << "and the same focus change";
}

// World poses are kept between reads; each change of an object or of any parent above it must
// show in the next read, down the whole chain.
TEST(EngineObjects, WorldPoseFollowsEveryChangeUpTheChain) {
  // The leaf is read after each change and not only at the end: every read stores the poses of the
  // chain again, so a change that fails to mark them as outdated shows up in the very next read.
  Engine engine{WithHeadlessHost()};
  GameObject& root = engine.CreateObject("Root");
  GameObject& middle = engine.CreateObject("Middle", &root);
  GameObject& leaf = engine.CreateObject("Leaf", &middle);
  GameObject& elsewhere = engine.CreateObject("Elsewhere");
  leaf.transform().localPosition = {0, 0, 1};
  middle.transform().localPosition = {0, 2, 0};
  // Worked out by hand from the local values, as the chain composes them.
  const auto expect = [&](Vector3 position, const char* after) {
    const Vector3 got = leaf.transform().position();
    EXPECT_NEAR(got.x, position.x, 1e-5f) << after;
    EXPECT_NEAR(got.y, position.y, 1e-5f) << after;
    EXPECT_NEAR(got.z, position.z, 1e-5f) << after;
  };
  expect({0, 2, 1}, "set-up");
  root.transform().localPosition = {10, 0, 0};
  expect({10, 2, 1}, "the root moved");
  root.transform().localRotation = Quaternion::Euler(0, 90, 0);
  // A quarter turn about Y carries +Z onto +X. The leaf's offset from the root, (0, 2, 1), becomes
  // (1, 2, 0), and adding the root's (10, 0, 0) gives (11, 2, 0).
  expect({11, 2, 0}, "the root turned");
  middle.transform().localPosition = {0, 0, 5};
  // The offset from the root is now (0, 0, 5) plus (0, 0, 1). Turned, it is (6, 0, 0), so the leaf
  // lands at x = 16.
  expect({16, 0, 0}, "the middle moved");
  // Setting a world position has to work back through the root's move and turn: the offset (-10,
  // 0, 0) turned back is the local position (0, 0, -10). The leaf's own (0, 0, 1), turned by the
  // root, puts it at (1, 0, 0).
  middle.transform().SetPosition({0, 0, 0});
  expect({1, 0, 0}, "the middle placed in world space");
  leaf.transform().localPosition = {0, 3, 0};
  expect({0, 3, 0}, "the leaf moved");
  elsewhere.transform().localPosition = {-4, 0, 0};
  // The local position is kept and the world position changes: (-4, 0, 0) plus (0, 0, -10) plus
  // the leaf's (0, 3, 0) makes (-4, 3, -10).
  engine.SetParent(middle, &elsewhere);
  // Its local position (0, 0, -10) now counts from the new parent.
  expect({-4, 3, -10}, "the middle hung under another parent");
  elsewhere.transform().localPosition = {0, 0, 0};
  expect({0, 3, -10}, "the new parent moved");
  // The quarter turn came from the old root alone, so it must be gone once the middle no longer
  // hangs under it.
  EXPECT_EQ(leaf.transform().rotation(), Quaternion::Identity());
}

// A hidden group's deferred children cost nothing until needed, then wake as if they had been
// built with the scene: in order, before the group's next frame.
TEST(EngineScenes, DeferredChildrenAreBuiltWhenShownOrLookedInto) {
  Trace trace;
  int builds = 0;
  // The engine keeps this builder and may call it long after the scene was built, so the trace and
  // the counter it refers to live in the test's own scope.
  const auto soldiers = [&](GameObject& group) {
    ++builds;
    for (const char* name : {"First", "Second"}) {
      GameObject& soldier = group.engine().CreateObject(name, &group);
      soldier.AddComponent<Recorder>(trace);
    }
  };
  Engine engine{WithHeadlessHost()};
  engine.LoadSceneWith(3, [&](Engine& e) {
    GameObject& shown = e.CreateObject("Shown");
    e.DeferChildren(shown, soldiers);
    for (const char* name : {"Hidden", "Unused"}) {
      GameObject& hidden = e.CreateObject(name);
      hidden.SetActive(false);
      e.DeferChildren(hidden, soldiers);
    }
  });
  engine.Step();
  EXPECT_EQ(builds, 1) << "a group shown in the scene is built with it";
  EXPECT_EQ(trace, (Trace{"First.Awake", "Second.Awake", "First.OnEnable", "Second.OnEnable", "First.Start",
                          "Second.Start", "First.Update", "Second.Update", "First.LateUpdate", "Second.LateUpdate",
                          "First.EndOfFrame", "Second.EndOfFrame"}));

  GameObject* hidden = nullptr;
  // Hidden groups are listed among the engine's objects before their children exist, and searching
  // by name here does not build them.
  for (GameObject* o : engine.objects())
    if (o->name() == "Hidden") hidden = o;
  ASSERT_NE(hidden, nullptr);
  trace.clear();
  std::vector<Recorder*> found;
  hidden->GetComponentsInChildren(found, true);
  EXPECT_EQ(found.size(), 2u) << "looking into the group builds it";
  EXPECT_TRUE(trace.empty()) << "and its soldiers sleep while it is hidden";
  hidden->SetActive(true);
  // A group shown later wakes soldier by soldier, each enabled right after its own Awake. In the
  // scene load above, both Awake calls came before the first OnEnable.
  EXPECT_EQ(trace, (Trace{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"}));
  EXPECT_EQ(builds, 2);

  // Replaces the scene while "Unused" is still waiting for its children; its builder is dropped
  // without being called, so the count stays at 2.
  engine.LoadSceneWith(3, [](Engine&) {});
  engine.Step();
  EXPECT_EQ(builds, 2) << "a group never needed is never built";
}

TEST(EngineScenes, LoadKeepsSurvivorsAndEndsTheOldSceneSequences) {
  Trace trace;
  Engine engine{WithHeadlessHost()};
  Ref<Waiter> survivorWait, sceneWait;
  engine.RegisterScene(0, "First", [&](Engine& e) {
    GameObject& keeper = e.CreateObject("Keeper");
    // This wait and the one on "Local" are of the same length and begin in the same frame, so the
    // object's survival is all that tells them apart.
    survivorWait = &keeper.AddComponent<Waiter>(Waiter::Clock::Real, 1.0);
    e.DontDestroyOnLoad(&keeper);
    sceneWait = &e.CreateObject("Local").AddComponent<Waiter>(Waiter::Clock::Real, 1.0);
    e.CreateObject("Traced").AddComponent<Recorder>(trace);
  });
  engine.RegisterScene(1, "Second", [&](Engine& e) { e.CreateObject("Fresh"); });
  engine.LoadScene(0);
  engine.Step();
  engine.LoadScene(1);
  // The load is only queued here, so the first scene still counts as the loaded one until the next
  // Step.
  EXPECT_EQ(engine.loadedScene(), 0);
  engine.Step();

  EXPECT_EQ(engine.loadedScene(), 1);
  EXPECT_FALSE(sceneWait);
  ASSERT_TRUE(survivorWait);
  EXPECT_EQ(trace.back(), "Traced.OnDestroy");
  std::vector<std::string> names;
  for (GameObject* o : engine.objects()) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Keeper", "Fresh"}));

  // The wait began at 1/30 s and is due at 1 + 1/30 s. Two frames have passed, so this runs to
  // about 1 + 2/30 s, one frame beyond it.
  engine.RunSeconds(1.0);
  EXPECT_TRUE(survivorWait->done) << "a survivor's sequence runs on across the load";
}

TEST(EngineScenes, UnknownBuildIndexIsLoggedAndIgnored) {
  Engine engine{WithHeadlessHost()};
  engine.LoadScene(7);
  engine.Step();
  // -1 is the value before any scene has been loaded, so a refused load leaves the engine as it
  // was.
  EXPECT_EQ(engine.loadedScene(), -1);
  EXPECT_TRUE(engine.log().Contains("build index 7"));
}

struct WaitCase {
  float timeScale;
  Waiter::Clock clock;
  double waitSeconds;
  // Counted from before the first frame, while the wait itself begins in Start at 1/30 s. A 2 s
  // wait is therefore due at about 2.033 s: done after 2.05 s, not after 1.95 s.
  double runSeconds;
  bool expectDone;
};

class EngineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(EngineWaits, FollowTheirClockUnderTheTimeScale) {
  const WaitCase& c = GetParam();
  Engine engine{WithHeadlessHost()};
  Waiter& waiter = engine.CreateObject("Waiter").AddComponent<Waiter>(c.clock, c.waitSeconds);
  // Set before the first frame, so the whole wait passes under this scale.
  engine.time().SetTimeScale(c.timeScale);
  engine.RunSeconds(c.runSeconds);
  EXPECT_EQ(waiter.done, c.expectDone);
}

// Game waits stretch by the inverse of the scale: 0.001 s at 0.0001 takes 10 real seconds, hence
// the runs of 9.9 and 10.1. At 0.00001, 600 real seconds bring only 0.006 game seconds of the 3
// needed. Real waits ignore the scale, even at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineWaits,
    ::testing::Values(WaitCase{1, Waiter::Clock::Game, 2, 2.05, true},
                      WaitCase{1, Waiter::Clock::Game, 2, 1.95, false},
                      WaitCase{0, Waiter::Clock::Game, 0.5, 60, false},
                      WaitCase{0, Waiter::Clock::Real, 5, 5.05, true},
                      WaitCase{0.00001f, Waiter::Clock::Game, 3, 600, false},
                      WaitCase{0.00001f, Waiter::Clock::Real, 3, 3.05, true},
                      WaitCase{0.0001f, Waiter::Clock::Game, 0.001, 9.9, false},
                      WaitCase{0.0001f, Waiter::Clock::Game, 0.001, 10.1, true}));

TEST(EngineWaitsExact, RealWaitEndsOnTheFrameItIsDue) {
  Engine engine{WithHeadlessHost()};
  Waiter& waiter = engine.CreateObject("Waiter").AddComponent<Waiter>(Waiter::Clock::Real, 2.0);
  engine.Step();  // Start parks the wait at t = 1/30
  engine.RunSeconds(3);
  // The tolerance is far below the length of a frame, so ending one frame early or late fails.
  EXPECT_NEAR(waiter.doneAtRealTime, 1.0 / 30 + 2.0, 1e-9) << "60 frames of 1/30 s after it began, not 61";
}

TEST(EngineWaitsExact, GameWaitResumesWithTheScaleRestored) {
  Engine engine{WithHeadlessHost()};
  Waiter& waiter = engine.CreateObject("Waiter").AddComponent<Waiter>(Waiter::Clock::Game, 1.0);
  engine.Step();
  // The wait is already under way when time stops. Thirty real seconds bring it no nearer, and it
  // still needs its full game second afterwards, so it cannot have been turned into a real-time
  // deadline when it began.
  engine.time().SetTimeScale(0);
  engine.RunSeconds(30);
  EXPECT_FALSE(waiter.done);
  engine.time().SetTimeScale(1);
  engine.RunSeconds(1.01);
  EXPECT_TRUE(waiter.done);
}

// A sequence that runs up to its first wait at once, and stops itself midway.
class SelfStopping final : public Component {
 public:
  int reached = 0;
  Sequence Run() {
    reached = 1;
    co_await NextFrame{};
    reached = 2;
    // Called from inside the sequence it stops. The body carries on to its next wait and is never
    // resumed from there, so reached stays at 2.
    StopAllSequences();
    co_await NextFrame{};
    reached = 3;
  }
};

TEST(EngineSequences, RunAtOnceToTheFirstWaitAndMayStopThemselves) {
  Engine engine{WithHeadlessHost()};
  SelfStopping& s = engine.CreateObject("S").AddComponent<SelfStopping>();
  s.StartSequence(s.Run());
  EXPECT_EQ(s.reached, 1);
  // The first frame takes the sequence to 2; the other two give it the chance to reach 3 wrongly.
  engine.RunFrames(3);
  EXPECT_EQ(s.reached, 2);
  EXPECT_EQ(engine.sequences().running(), 0u);
}

class Throwing final : public Component {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so failed calls are included and the test can tell that the
    // component is still called in frame two.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST(EngineFrame, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  Trace trace;
  Engine engine{WithHeadlessHost()};
  Throwing& bad = engine.CreateObject("Bad").AddComponent<Throwing>();
  engine.CreateObject("Good").AddComponent<Recorder>(trace);
  // Builds with assertions also fail the test on each thrown callback; here that is expected.
  for (int frame = 0; frame < 2; ++frame) {
#ifdef NDEBUG
    engine.Step();
#else
    // Runs the step as well as checking it, and passes only if the step produces exactly one
    // non-fatal failure containing this text.
    EXPECT_NONFATAL_FAILURE(engine.Step(), "Throwing.Update on Bad failed: boom");
#endif
  }
  EXPECT_EQ(bad.updates, 2);
  EXPECT_TRUE(engine.log().Contains("Throwing.Update on Bad failed: boom"));
  // Good was created after Bad, so its Update comes later in the same pass; two entries show that
  // the exception cut neither pass short.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Good.Update"), 2);
}

class FocusProbe final : public Component {
 public:
  std::vector<bool> focus;
  void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
};

TEST(EngineFocus, ReachesActiveComponentsAndListeners) {
  Engine engine{WithHeadlessHost()};
  FocusProbe& shown = engine.CreateObject("Shown").AddComponent<FocusProbe>();
  GameObject& hiddenObject = engine.CreateObject("Hidden");
  FocusProbe& hidden = hiddenObject.AddComponent<FocusProbe>();
  hiddenObject.SetActive(false);
  std::vector<bool> heard;
  engine.AddFocusListener([&](bool f) { heard.push_back(f); });
  engine.SetFocus(false);
  // Repeats the current state, so nobody is told: the expected lists hold one false and one true
  // for three calls.
  engine.SetFocus(false);
  engine.SetFocus(true);
  EXPECT_EQ(shown.focus, (std::vector<bool>{false, true}));
  EXPECT_TRUE(hidden.focus.empty());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// A host whose services and ad SDK write what the engine asks of them into one trace.
class TracingServices final : public Services {
 public:
  explicit TracingServices(Trace& trace) : trace_(trace) {}
  // The only member that writes to the trace; the others give fixed answers, so calls to them
  // would not disturb the expected order.
  void Attach(Engine&) override { trace_.push_back("services attached"); }
  void OpenURL(std::string_view) override {}
  void ShareText(std::string_view) override {}
  void MoveTaskToBack() override {}
  NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
  std::string versionName() const override { return "1"; }
  std::string applicationIdentifier() const override { return "test"; }
  LocalDateTime localNow() const override { return {}; }
  std::int64_t utcNow() const override { return 0; }

 private:
  Trace& trace_;
};

class TracingAdSdk final : public AdSdk {
 public:
  explicit TracingAdSdk(Trace& trace) : trace_(trace) {}
  void Attach(Engine& engine) override {
    trace_.push_back("ads attached");
    // Kept because OnFrameStart reads the frame number from it, so the engine has to attach the
    // SDK before its first frame.
    engine_ = &engine;
  }
  void Initialize(std::function<void()>) override {}
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override { return nullptr; }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override { return nullptr; }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string&) override { return nullptr; }
  void LoadAppOpenAd(const std::string&, ScreenOrientation, const AdRequest&, AppOpenLoaded) override {}
  void SubscribeAppState(std::function<void(AppState)>) override {}
  bool fullScreenAdShowing() const override { return false; }
  void OnFrameStart() override { trace_.push_back("frame start " + std::to_string(engine_->time().frameCount())); }
  void OnAppFocusChanged(bool hasFocus) override { trace_.push_back(hasFocus ? "focus" : "no focus"); }

 private:
  Trace& trace_;
  Engine* engine_ = nullptr;
};

TEST(EngineHost, IsHandedItsPiecesAndDrivesTheAdSdk) {
  Trace trace;
  EngineOptions options;
  options.services = std::make_unique<TracingServices>(trace);
  options.ads = std::make_unique<TracingAdSdk>(trace);
  // Built without the headless helper, so the traced pieces are the only host the engine has. The
  // preference store is left unset, which the engine accepts.
  Engine engine(std::move(options));
  EXPECT_EQ(trace, (Trace{"services attached", "ads attached"})) << "each piece is attached once, before any frame";
  engine.AddFrameStartHook([&] { trace.push_back("game hook"); });
  trace.clear();
  engine.RunFrames(2);
  engine.SetFocus(false);
  engine.SetFocus(true);
  // The number is 1 in the first frame, so the frame counter has already moved on when the SDK is
  // called.
  EXPECT_EQ(trace, (Trace{"frame start 1", "game hook", "frame start 2", "game hook", "no focus", "focus"}))
      << "the ad SDK delivers before the game's own frame-start hooks";
}

TEST(EngineHost, OptionsWithoutAHostPieceAreRefused) {
  for (const bool withServices : {false, true}) {
    // The label names the piece that is left out, not the one supplied, so a failure says which
    // omission was let through.
    SCOPED_TRACE(withServices ? "no ad SDK" : "no services");
    Trace trace;
    EngineOptions options;
    if (withServices) options.services = std::make_unique<TracingServices>(trace);
    else options.ads = std::make_unique<TracingAdSdk>(trace);
    EXPECT_THROW(Engine{std::move(options)}, std::invalid_argument);
  }
}

}  // namespace
}  // namespace ms
