#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace engine {

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
}

void PhysicsWorld::Add(Collider* c) {
  c->world_ = this;
  c->order_ = nextOrder_++;
  colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
  // Colliders are kept in the order made, so the one to remove is found by its number.
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                             [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
  if (it != colliders_.end() && *it == c) colliders_.erase(it);
  auto involves = [c](const Pair& p) { return p.first == c || p.second == c; };
  std::erase_if(contacts_, involves);
  // A collider destroyed by a notice gets none of the notices still to come.
  for (auto* pending : {&entered_, &exited_})
    for (Pair& p : *pending)
      if (involves(p)) p = {nullptr, nullptr};
  c->world_ = nullptr;
}

PhysicsWorld::Pair PhysicsWorld::Ordered(Collider* a, Collider* b) const {
  return a->order_ < b->order_ ? Pair{a, b} : Pair{b, a};
}

void PhysicsWorld::Notify(Collider* self, Collider* other, bool enter) {
  GameObject* go = self->gameObject();
  if (!go) return;
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : go->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) receivers.emplace_back(b);
  Ref<Collider> otherRef(other);
  for (const Ref<Behaviour>& b : receivers) {
    if (!b || !b->isActiveAndEnabled() || !otherRef) continue;
    try {
      if (enter)
        b->OnTriggerEnter(other);
      else
        b->OnTriggerExit(other);
    } catch (const std::exception& e) {
      Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of " + b->typeName() +
                 " failed: " + e.what());
    } catch (...) {
      Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of " + b->typeName() + " failed");
    }
  }
}

void PhysicsWorld::SimulateTriggers() {
  if (simulating_) return;
  simulating_ = true;
  bodies_.clear();
  for (Collider* c : colliders_)
    if (c->IsQueryable() && c->attachedRigidbody()) bodies_.push_back(c);

  scratch_.clear();
  for (Collider* body : bodies_) {
    const auto* rb = body->attachedRigidbody();
    for (Collider* other : colliders_) {
      if (other == body || !(body->isTrigger || other->isTrigger) || !other->IsQueryable()) continue;
      const auto* otherBody = other->attachedRigidbody();
      if (otherBody == rb) continue;
      // Two bodies meet once, from the one made first.
      if (otherBody && other->order_ < body->order_) continue;
      if (body->Overlaps(*other)) scratch_.push_back(Ordered(body, other));
    }
  }
  // Pairs in the order their colliders were made; contacts_ is kept sorted the same way.
  auto less = [](const Pair& a, const Pair& b) {
    return a.first->order_ != b.first->order_ ? a.first->order_ < b.first->order_ : a.second->order_ < b.second->order_;
  };
  std::sort(scratch_.begin(), scratch_.end(), less);
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

  entered_.clear();
  exited_.clear();
  std::set_difference(scratch_.begin(), scratch_.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(entered_), less);
  std::set_difference(contacts_.begin(), contacts_.end(), scratch_.begin(), scratch_.end(), std::back_inserter(exited_),
                      less);
  contacts_.swap(scratch_);

  // Notices go out once the contacts are recorded; a receiver may destroy or move what it touches
  // (Remove clears the pending pairs of a collider in place, so each pair is read again after a
  // notice).
  for (const Pair& p : exited_) {
    if (!p.first || !p.first->IsQueryable() || !p.second->IsQueryable()) continue;
    Notify(p.first, p.second, false);
    if (p.first) Notify(p.second, p.first, false);
  }
  for (const Pair& p : entered_) {
    if (!p.first) continue;
    Notify(p.first, p.second, true);
    if (p.first) Notify(p.second, p.first, true);
  }
  entered_.clear();
  exited_.clear();
  simulating_ = false;
}

}  // namespace engine
