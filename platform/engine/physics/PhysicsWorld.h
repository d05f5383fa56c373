#pragma once
// The running engine's colliders and the trigger contacts between them. Every collider made
// while an engine runs is known here, in the order made. After each fixed step's FixedUpdate
// (so after the carts have moved) the world finds which pairs overlap, as the engine's physics
// does:
//
// - a pair counts when at least one of the two is a trigger and at least one has a Rigidbody on
//   its object or an ancestor (two colliders without a body never meet: scenery and track
//   pieces do not touch each other's triggers), both are enabled on active objects and they do
//   not share that body;
// - a pair that begins to overlap sends OnTriggerEnter to the enabled behaviours of both
//   objects, each given the other collider ("any collider"): first those of the collider made
//   first; a pair that stops overlapping sends OnTriggerExit the same way;
// - a pair ends without OnTriggerExit when one of them is disabled, deactivated or destroyed.
//
// Shapes meet as the boxes around them do, except two spheres and a sphere against a box,
// which compare the sphere's distance to the other shape.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Add(Collider* c);
  void Remove(Collider* c);
  size_t colliderCount() const { return colliders_.size(); }
  // The pairs overlapping after the last fixed step, each as (made first, made later).
  const std::vector<std::pair<Collider*, Collider*>>& contacts() const { return contacts_; }

  // Finds the overlapping pairs and sends the enter and exit notices (the engine calls it once
  // each fixed step).
  void SimulateTriggers();

 private:
  using Pair = std::pair<Collider*, Collider*>;
  Pair Ordered(Collider* a, Collider* b) const;
  static void Notify(Collider* self, Collider* other, bool enter);

  std::vector<Collider*> colliders_;
  std::vector<Pair> contacts_;  // sorted
  std::vector<Pair> scratch_;
  std::vector<Pair> entered_, exited_;  // the notices of the step being simulated
  std::vector<Collider*> bodies_;
  uint64_t nextOrder_ = 0;
  bool simulating_ = false;
};

}  // namespace engine
