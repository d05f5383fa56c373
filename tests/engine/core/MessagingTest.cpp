// Messages by method name, multicast events, event lists and Invoke.

#include <gtest/gtest.h>

#include "TestProbes.h"
#include "engine/core/GameObject.h"
#include "engine/messaging/Event.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::GameObject;
using engine::SendMessageOptions;

// Sends calls to components by method name, through events and event lists, after a delay or from
// another thread, and checks who received them and in what order. Receivers write to the shared
// CallLog; the tests often clear it after building their objects, because adding a component
// already logs its waking. The engine log shows the errors for calls that nobody takes. The tests
// on Event and frame hooks stand outside the fixture and collect their calls in local lists.
class MessagingTest : public ::testing::Test {
 protected:
  void SetUp() override { CallLog().clear(); }
  EngineHarness h;
};

TEST_F(MessagingTest, SendMessageReachesEveryComponentWithTheMethod) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<CoreProbe>();
  go->AddComponent<QuietProbe>();
  CallLog().clear();
  go->SendMessage("Poke");
  // The components answer in the order in which they were added.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"probe.Poke", "quiet.Poke"}));
}

TEST_F(MessagingTest, ArgumentsAreConvertedToTheMethodsParameter) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<CoreProbe>();
  CallLog().clear();
  go->SendMessage("PokeWith", engine::Value(7));
  go->SendMessage("Rename", engine::Value("renamed"));
  // Rename changes the label without logging, so only the PokeWith call appears.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"probe.Poke(7)"}));
  EXPECT_EQ(p->label, "renamed");
}

struct ReceiverCase {
  const char* method;
  SendMessageOptions options;
  bool errorExpected;
};

TEST_F(MessagingTest, ReceiverRequiredRule) {
  // An error is due only when a receiver is required and none has the method; the other two rows
  // each change one of these conditions.
  const ReceiverCase cases[] = {
      {"Poke", SendMessageOptions::RequireReceiver, false},
      {"Nobody", SendMessageOptions::RequireReceiver, true},
      {"Nobody", SendMessageOptions::DontRequireReceiver, false},
  };
  GameObject* go = GameObject::Create("a");
  go->AddComponent<CoreProbe>();
  for (const auto& c : cases) {
    // The log keeps earlier errors, so the second row would otherwise make the third one fail.
    h.log().Clear();
    go->SendMessage(c.method, c.options);
    EXPECT_EQ(h.log().Contains(engine::LogLevel::Error, "has no receiver"), c.errorExpected) << c.method;
  }
}

TEST_F(MessagingTest, InactiveObjectsGetNoMessages) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<CoreProbe>();
  go->SetActive(false);
  CallLog().clear();
  go->SendMessage("Poke", SendMessageOptions::DontRequireReceiver);
  EXPECT_TRUE(CallLog().empty());
}

TEST_F(MessagingTest, BroadcastReachesActiveDescendantsUpwardsReachesAncestors) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<CoreProbe>()->label = "root";
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<CoreProbe>()->label = "child";
  GameObject* off = GameObject::Create("off", root);
  off->AddComponent<CoreProbe>()->label = "off";
  // Switched off before the broadcast, this child is missing from the expected list although it
  // has the method.
  off->SetActive(false);
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->AddComponent<CoreProbe>()->label = "grandchild";
  CallLog().clear();
  root->BroadcastMessage("Poke");
  // Each object comes before its children.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"root.Poke", "child.Poke", "grandchild.Poke"}));
  CallLog().clear();
  grandchild->SendMessageUpwards("Poke");
  // The sender is included and comes first; then the call climbs to the root.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"grandchild.Poke", "child.Poke", "root.Poke"}));
}

TEST(EventTest, ListenerMayUnsubscribeWhileTheEventIsRaised) {
  engine::Event<int> e;
  std::vector<std::string> calls;
  int second = 0;
  // The lambda captures first by reference, because the token is known only once Subscribe has
  // returned. It is read when the event is raised, after that.
  int first = e.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.Unsubscribe(first);
  });
  second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  e.Raise(1);
  e.Raise(2);
  // Removing itself during Raise(1) does not make the second listener miss that round; Raise(2)
  // then reaches the second one alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
  e.Unsubscribe(second);
  e.Unsubscribe(12345);  // unknown tokens are ignored
  EXPECT_TRUE(e.empty());
}

TEST_F(MessagingTest, EventListRunsSceneCallsThenCodeListeners) {
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "A", "components": [{"type": "CoreProbe", "label": "a",
      "onPoke": [{"target": "B", "type": "CoreProbe", "method": "PokeWith", "arg": 3},
                 {"target": "B", "method": "SetActive", "type": "GameObject", "arg": false}]}]},
    {"name": "B", "components": [{"type": "CoreProbe", "label": "b"}]}
  ]})"));
  auto* a = h.Find("A")->GetComponent<CoreProbe>();
  a->onPoke.AddListener([] { CallLog().push_back("code"); });
  CallLog().clear();
  a->onPoke.Invoke();
  // The scene's two calls run in the order of the JSON: B is poked with 3, then switched off,
  // which logs OnDisable. The listener added from code comes last.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"b.Poke(3)", "b.OnDisable", "code"}));
  EXPECT_FALSE(h.Find("B")->activeSelf());
}

TEST_F(MessagingTest, InvokeCallsByNameAfterTheDelay) {
  auto* p = GameObject::Create("a")->AddComponent<CoreProbe>();
  p->Invoke("Poke", 0.5f);
  EXPECT_TRUE(p->IsInvoking("Poke"));
  CallLog().clear();
  h.StepSeconds(0.4);
  // The probe's Update calls are logged too, so the tests on delayed calls count one entry instead
  // of comparing the whole log.
  EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "probe.Poke"), 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "probe.Poke"), 1);
  EXPECT_FALSE(p->IsInvoking("Poke"));
  p->Invoke("Unknown", 0.1f);
  // The unknown name is reported by Invoke itself: no frame runs between the call and this check.
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "couldn't be called"));
}

TEST_F(MessagingTest, CancelInvokeStopsIt) {
  auto* p = GameObject::Create("a")->AddComponent<CoreProbe>();
  // The first call comes after 0.1 seconds and the next ones 0.1 apart, at 0.1, 0.2 and 0.3. That
  // makes three by 0.35; the fourth would come at 0.4.
  p->InvokeRepeating("Poke", 0.1f, 0.1f);
  h.StepSeconds(0.35);
  p->CancelInvoke("Poke");
  long n = std::count(CallLog().begin(), CallLog().end(), "probe.Poke");
  EXPECT_EQ(n, 3);
  h.StepSeconds(0.5);
  EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "probe.Poke"), n);
}

TEST_F(MessagingTest, MainThreadQueueRunsPostedWorkInOrderAtFrameStart) {
  std::vector<int> seen;
  std::thread worker([&] {
    // i is copied into each job because the loop goes on changing it, while seen is shared and
    // outlives the frame that fills it.
    for (int i = 0; i < 3; ++i) h.engine().Post([&seen, i] { seen.push_back(i); });
  });
  // Joining first ensures that all three jobs are queued, so the empty list below shows that Post
  // does not run them itself.
  worker.join();
  EXPECT_TRUE(seen.empty());
  h.Step();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace kivra::test

namespace kivra::test {
namespace {

TEST(FrameHookTest, AHookMayRemoveItselfAndAddAnotherWhileHooksRun) {
  EngineHarness h;
  std::vector<std::string> calls;
  int self = 0;
  // The hook needs its own token to remove itself. It captures self by reference and runs only
  // during Step, after the token has been stored.
  self = h.engine().AddFrameHook(engine::FramePhase::FrameStart, [&] {
    calls.push_back("once");
    h.engine().RemoveFrameHook(self);
    // A hook added while its own phase is running waits for the next frame.
    h.engine().AddFrameHook(engine::FramePhase::FrameStart, [&] { calls.push_back("later"); });
  });
  h.engine().AddFrameHook(engine::FramePhase::FrameEnd, [&] { calls.push_back("end"); });
  h.Step(2);
  // The first frame gives "once" and "end", the second "later" and "end"; "once" does not come
  // back.
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "end", "later", "end"}));
}

}  // namespace
}  // namespace kivra::test
