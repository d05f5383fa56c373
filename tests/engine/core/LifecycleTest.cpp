// The frame's order and the lifecycle callbacks.

#include <gtest/gtest.h>

#include "TestProbes.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::GameObject;

// Steps a small engine frame by frame and compares the order of callbacks with an expected list.
// Probe components append to the shared CallLog, which SetUp empties because it outlives a single
// test. The tests cover the phases of a frame, waking and starting, switching objects and
// components on and off, and destruction with its delays. Some clear the log again midway, so that
// only the callbacks after that point are compared.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { CallLog().clear(); }
  EngineHarness h;
};

// Records where in the frame each point is reached.
class FrameOrderProbe : public engine::Behaviour {
 public:
  // Both routines loop forever and run beside Update, so every later frame records its own order.
  void Start() override {
    CallLog().push_back("Start");
    StartCoroutine(EveryFrame());
    StartCoroutine(EveryEnd());
  }
  void Update() override { CallLog().push_back("Update"); }
  void LateUpdate() override { CallLog().push_back("LateUpdate"); }
  engine::Routine EveryFrame() {
    while (true) {
      // Waiting comes before logging, so the first entry appears in the frame after the one that
      // ran Start.
      co_await engine::NextFrame{};
      CallLog().push_back("routine");
    }
  }
  engine::Routine EveryEnd() {
    while (true) {
      co_await engine::EndOfFrame{};
      CallLog().push_back("end-of-frame");
    }
  }
};

TEST_F(LifecycleTest, FrameRunsUpdateRoutinesLateUpdateThenEndOfFrame) {
  GameObject* go = GameObject::Create("order");
  go->AddComponent<FrameOrderProbe>();
  h.Step();
  h.Step();
  // The first frame has no "routine" entry, because NextFrame waits for the second, while
  // EndOfFrame is already reached in the first.
  std::vector<std::string> expected = {"Start",  "Update",  "LateUpdate", "end-of-frame",
                                       "Update", "routine", "LateUpdate", "end-of-frame"};
  EXPECT_EQ(CallLog(), expected);
}

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationStartOnceBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<CoreProbe>();
  // Nothing has been stepped yet: both callbacks ran inside AddComponent, under the default label
  // "probe".
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  h.Step(3);
  std::vector<std::string> expected = {"probe.Awake",      "probe.OnEnable",   "probe.Start",
                                       "probe.Update",     "probe.LateUpdate", "probe.Update",
                                       "probe.LateUpdate", "probe.Update",     "probe.LateUpdate"};
  EXPECT_EQ(CallLog(), expected);
}

// Adds a probe from inside its own Update.
class Spawner : public engine::Behaviour {
 public:
  bool spawned = false;
  void Update() override {
    // Without this guard another probe would be added in every frame.
    if (spawned) return;
    spawned = true;
    CallLog().push_back("spawn");
    auto* p = gameObject()->AddComponent<CoreProbe>();
    p->label = "late";
  }
};

TEST_F(LifecycleTest, ComponentAddedMidFrameStartsBeforeItsFirstUpdate) {
  GameObject::Create("s")->AddComponent<Spawner>();
  // The first frame gives only "spawn" and the two waking calls; the new probe does not even get
  // that frame's LateUpdate. Its last three entries belong to the second frame.
  h.Step(2);
  // Awake and OnEnable inside AddComponent (before the label is set); Start at the next frame,
  // before its first Update.
  std::vector<std::string> expected = {"spawn",      "probe.Awake", "probe.OnEnable",
                                       "late.Start", "late.Update", "late.LateUpdate"};
  EXPECT_EQ(CallLog(), expected);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* go = GameObject::Create("a");
  // The object is switched off before the probe is added; otherwise Awake would run inside
  // AddComponent.
  go->SetActive(false);
  go->AddComponent<CoreProbe>();
  h.Step();
  EXPECT_TRUE(CallLog().empty());
  go->SetActive(true);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  // Switching off and on before the first frame repeats OnDisable and OnEnable, but not Awake.
  // Start still waits for the step.
  go->SetActive(false);
  go->SetActive(true);
  h.Step();
  std::vector<std::string> expected = {"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnEnable",
                                       "probe.Start", "probe.Update",   "probe.LateUpdate"};
  EXPECT_EQ(CallLog(), expected);
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<CoreProbe>();
  // The probe was enabled when it was added, so Awake and OnEnable have already run. Disabling it
  // holds back Start through both frames below.
  p->SetEnabled(false);
  h.Step(2);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.OnDisable"}));
  CallLog().clear();
  p->SetEnabled(true);
  h.Step();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"probe.OnEnable", "probe.Start", "probe.Update", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<CoreProbe>()->label = "child";
  h.Step();
  CallLog().clear();
  parent->SetActive(false);
  // The child's own flag stays true; only the combined state, which takes the parents into
  // account, turns false.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  h.Step();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"child.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndNullsHandles) {
  GameObject* go = GameObject::Create("doomed");
  auto* p = go->AddComponent<CoreProbe>();
  // These handles turn empty when their objects die. The raw pointers do not, so go is last used
  // before the step that destroys it.
  engine::Ref<GameObject> ref(go);
  engine::Ref<CoreProbe> pref(p);
  h.Step();
  CallLog().clear();
  engine::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(go->IsDestroyRequested());
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  // It still got this frame's callbacks, then said goodbye.
  EXPECT_EQ(CallLog(),
            (std::vector<std::string>{"probe.Update", "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyRequestedBeforeStartNeverStarts) {
  GameObject* go = GameObject::Create("doomed");
  go->AddComponent<CoreProbe>();
  // No frame has run yet, so the object gets its closing callbacks without Start or Update ever
  // being called.
  engine::Destroy(go);
  h.Step(2);
  EXPECT_EQ(CallLog(),
            (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
  GameObject* go = GameObject::Create("later");
  engine::Ref<GameObject> ref(go);
  engine::Destroy(go, 0.5f);
  // The delay of 0.5 falls between the two checks, at 0.4 and 0.6 seconds, so the result does not
  // hang on the length of one frame.
  h.StepSeconds(0.4);
  EXPECT_TRUE(ref);
  h.StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<CoreProbe>();
  engine::Ref<CoreProbe> pref(p);
  engine::Destroy(p);
  h.Step();
  EXPECT_FALSE(pref);
  EXPECT_EQ(go->GetComponent<CoreProbe>(), nullptr);
  // The object keeps its transform, which shows that only the probe was removed.
  EXPECT_NE(go->transform(), nullptr);
}

// Counts the frames its routine and its Update saw.
class Counter : public engine::Behaviour {
 public:
  // Both counters belong to the test, so they can be read after this component is gone. They must
  // be set before the first frame, since Update and Tick use them unchecked.
  int* updates = nullptr;
  int* resumes = nullptr;
  void Start() override { StartCoroutine(Tick()); }
  void Update() override { ++*updates; }
  engine::Routine Tick() {
    while (true) {
      co_await engine::NextFrame{};
      ++*resumes;
    }
  }
};

TEST_F(LifecycleTest, NothingOfADestroyedObjectRunsAgain) {
  int updates = 0, resumes = 0;
  GameObject* go = GameObject::Create("a");
  auto* c = go->AddComponent<Counter>();
  c->updates = &updates;
  c->resumes = &resumes;
  h.Step(3);
  engine::Ref<Counter> ref(c);
  engine::Destroy(go);
  h.Step();
  // Taken after the destroying frame, because an object marked for destruction still gets that
  // frame's Update. From here on neither number may grow.
  int u = updates, r = resumes;
  h.Step(5);
  EXPECT_EQ(updates, u);
  EXPECT_EQ(resumes, r);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, UpdateIsOnlyScheduledForTypesThatHaveOne) {
  // callbacks is a set of bits, one for each kind of callback a type has. QuietProbe lacks both
  // the Update and the LateUpdate bit.
  EXPECT_TRUE(engine::TypeOf<CoreProbe>().callbacks & engine::kCallUpdate);
  EXPECT_FALSE(engine::TypeOf<QuietProbe>().callbacks & engine::kCallUpdate);
  EXPECT_FALSE(engine::TypeOf<QuietProbe>().callbacks & engine::kCallLateUpdate);
}

// Throws from Update; the frame goes on for the others.
class Thrower : public engine::Behaviour {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("p")->AddComponent<CoreProbe>();
  h.Step();
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "boom"));
  // LateUpdate comes after the phase that threw, so finding it proves the frame was carried
  // through and not just the rest of Update.
  EXPECT_NE(std::find(CallLog().begin(), CallLog().end(), "probe.LateUpdate"), CallLog().end());
}

}  // namespace
}  // namespace kivra::test
