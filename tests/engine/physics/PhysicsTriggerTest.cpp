// Trigger contacts: enter and exit for any collider that meets a trigger while a body moves,
// sent to both objects, once per contact; pairs without a body or without a trigger never
// meet; spheres measure their distance; a switched-off or destroyed collider ends its contact
// without an exit; the contacts are found each fixed step, after FixedUpdate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "support/EngineHarness.h"

namespace kivra::test {

// Records "<own object> enter|exit <other object>".
class TriggerProbe : public engine::Behaviour {
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void OnTriggerEnter(engine::Collider* other) override { Record("enter", other); }
  void OnTriggerExit(engine::Collider* other) override { Record("exit", other); }

 private:
  void Record(const char* what, engine::Collider* other) {
    Log().push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
  }
};

// Moves its object 1 along x in each FixedUpdate.
class FixedMover : public engine::Behaviour {
 public:
  void FixedUpdate() override { transform()->SetPosition(transform()->position() + engine::Vector3(1, 0, 0)); }
};

// Destroys, there and then, the object of any collider that enters.
class Crusher : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override { engine::Engine::Current().DestroyNow(other->gameObject()); }
};

KIVRA_REGISTER_COMPONENT(TriggerProbe, engine::Behaviour) {}
KIVRA_REGISTER_COMPONENT(Crusher, engine::Behaviour) {}
KIVRA_REGISTER_COMPONENT(FixedMover, engine::Behaviour) {}

namespace {

using engine::Vector3;
using Lines = std::vector<std::string>;

class PhysicsTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { TriggerProbe::Log().clear(); }

  engine::GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool trigger, bool body) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    if (body) go->AddComponent<engine::Rigidbody>();
    go->AddComponent<TriggerProbe>();
    return go;
  }
  // One fixed step at a time (a frame of the fixed step's length).
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) h.Step();
  }
  static Lines& Log() { return TriggerProbe::Log(); }

  EngineHarness h{[] {
    EngineHarness::Options o;
    o.frameDuration = 0.02;
    return o;
  }()};
};

TEST_F(PhysicsTriggerTest, AMovingBodyEntersAndLeavesATriggerAndBothSidesHearIt) {
  Box("Gate", Vector3(5, 0, 0), Vector3(1, 4, 4), true, false);
  engine::GameObject* cart = Box("Cart", Vector3(0, 0, 0), Vector3(1, 1, 1), false, true);
  cart->AddComponent<FixedMover>();
  FixedSteps(3);  // the cart's box reaches 3.5
  EXPECT_TRUE(Log().empty());
  FixedSteps(1);  // 4: its box (3.5..4.5) touches the gate's (4.5..5.5)
  EXPECT_EQ(Log(), (Lines{"Gate enter Cart", "Cart enter Gate"})) << "the collider made first hears first";
  FixedSteps(2);  // inside: no second notice
  EXPECT_EQ(Log().size(), 2u);
  FixedSteps(1);  // 7: past the gate
  EXPECT_EQ(Log(), (Lines{"Gate enter Cart", "Cart enter Gate", "Gate exit Cart", "Cart exit Gate"}));
  EXPECT_TRUE(h.engine().physics().contacts().empty());
}

TEST_F(PhysicsTriggerTest, PairsWithoutABodyOrWithoutATriggerNeverMeet) {
  Box("Trigger", Vector3(), Vector3(2, 2, 2), true, false);
  Box("Scenery", Vector3(), Vector3(2, 2, 2), false, false);  // a trigger and a static collider
  Box("Body", Vector3(10, 0, 0), Vector3(2, 2, 2), false, true);
  Box("Wall", Vector3(10, 0, 0), Vector3(2, 2, 2), false, false);  // a body and a plain collider: a collision
  // A child collider moves with its parent's body: it never touches that body's own trigger.
  engine::GameObject* parent = Box("Rider", Vector3(20, 0, 0), Vector3(2, 2, 2), true, true);
  engine::GameObject* child = Box("Seat", Vector3(20, 0, 0), Vector3(1, 1, 1), false, false);
  child->transform()->SetParent(parent->transform());
  FixedSteps(2);
  EXPECT_TRUE(Log().empty());
  // Any collider counts, a sphere as well as a box; two bodies meet once.
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetPosition(Vector3(21.5f, 0, 0));
  ball->AddComponent<engine::SphereCollider>()->radius = 1.0f;
  ball->AddComponent<engine::Rigidbody>();
  ball->AddComponent<TriggerProbe>();
  FixedSteps(1);
  EXPECT_EQ(Log(), (Lines{"Rider enter Ball", "Ball enter Rider"}));
}

TEST_F(PhysicsTriggerTest, SpheresMeasureTheirDistanceNotTheirBoxes) {
  engine::GameObject* a = engine::GameObject::Create("A");
  a->AddComponent<engine::SphereCollider>()->isTrigger = true;
  a->AddComponent<TriggerProbe>();
  engine::GameObject* b = engine::GameObject::Create("B");
  b->AddComponent<engine::SphereCollider>();
  b->AddComponent<engine::Rigidbody>();
  b->AddComponent<TriggerProbe>();
  // Radii 0.5: the boxes around them overlap on the diagonal, the balls do not.
  b->transform()->SetPosition(Vector3(0.8f, 0.8f, 0));
  FixedSteps(1);
  EXPECT_TRUE(Log().empty());
  b->transform()->SetPosition(Vector3(0.7f, 0.7f, 0));  // 0.99 apart
  FixedSteps(1);
  EXPECT_EQ(Log(), (Lines{"A enter B", "B enter A"}));
  // A ball against a box: the distance to the box.
  Log().clear();
  Box("Box", Vector3(3, 0, 0), Vector3(1, 1, 1), true, false);
  b->transform()->SetPosition(Vector3(3.9f, 0.9f, 0));  // 0.57 from the box's corner edge
  FixedSteps(1);
  EXPECT_EQ(Log(), (Lines{"A exit B", "B exit A"}));
  b->transform()->SetPosition(Vector3(3.8f, 0.5f, 0));
  FixedSteps(1);
  EXPECT_EQ(Log(), (Lines{"A exit B", "B exit A", "B enter Box", "Box enter B"}));
}

TEST_F(PhysicsTriggerTest, SwitchingOffOrDestroyingEndsAContactWithoutAnExit) {
  engine::GameObject* gate = Box("Gate", Vector3(), Vector3(2, 2, 2), true, false);
  engine::GameObject* cart = Box("Cart", Vector3(), Vector3(1, 1, 1), false, true);
  FixedSteps(1);
  ASSERT_EQ(Log().size(), 2u);
  gate->GetComponent<engine::BoxCollider>()->enabled = false;
  FixedSteps(1);
  EXPECT_EQ(Log().size(), 2u);
  gate->GetComponent<engine::BoxCollider>()->enabled = true;
  FixedSteps(1);
  EXPECT_EQ(Log().size(), 4u) << "switched on again, it is a new contact";
  engine::Destroy(cart);
  FixedSteps(2);
  EXPECT_EQ(Log().size(), 4u);
  EXPECT_TRUE(h.engine().physics().contacts().empty());
  // A behaviour switched off hears nothing; its object's other behaviours still do.
  engine::GameObject* other = Box("Other", Vector3(), Vector3(1, 1, 1), false, true);
  other->GetComponent<TriggerProbe>()->SetEnabled(false);
  FixedSteps(1);
  EXPECT_EQ(Log().back(), "Gate enter Other");
  EXPECT_EQ(Log().size(), 5u);
}

TEST_F(PhysicsTriggerTest, AReceiverThatDestroysWhatEntersStopsItsNotices) {
  engine::GameObject* gate = Box("Gate", Vector3(), Vector3(4, 4, 4), true, false);
  gate->AddComponent<Crusher>();
  Box("First", Vector3(), Vector3(1, 1, 1), false, true);
  Box("Second", Vector3(1, 0, 0), Vector3(1, 1, 1), false, true);
  FixedSteps(1);
  // The gate hears both (its probe before its crusher); the crushed carts hear nothing.
  EXPECT_EQ(Log(), (Lines{"Gate enter First", "Gate enter Second"}));
  EXPECT_EQ(h.Find("First"), nullptr);
  EXPECT_EQ(h.Find("Second"), nullptr);
  EXPECT_TRUE(h.engine().physics().contacts().empty());
  FixedSteps(1);
  EXPECT_EQ(Log().size(), 2u);
}

TEST_F(PhysicsTriggerTest, NoFixedStepNoContactsAtTimeScaleZero) {
  Box("Gate", Vector3(), Vector3(2, 2, 2), true, false);
  engine::Time::SetTimeScale(0.0f);
  Box("Cart", Vector3(), Vector3(1, 1, 1), false, true);
  FixedSteps(5);
  EXPECT_TRUE(Log().empty());
  engine::Time::SetTimeScale(1.0f);
  FixedSteps(1);
  EXPECT_EQ(Log().size(), 2u);
}

}  // namespace
}  // namespace kivra::test
