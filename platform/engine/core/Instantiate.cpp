/*
 * Clones an object, hands the copy to a parent or to a scene, gives it a pose and then activates
 * it. Both overloads of Instantiate keep that order, and a failed clone ends the call with null
 * before anything has been placed.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The raw pointer is taken before ownership moves into the parent's children or the scene's roots;
// it stays valid because only the owning pointer moves.
GameObject* GameObject::Place(std::unique_ptr<GameObject> copy, GameObject* parent) {
  Engine& engine = Engine::Current();
  GameObject* raw = copy.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    raw->SetSceneRecursive(parent->scene());
  } else {
    Scene* scene = engine.scenes().GetActiveScene();
    if (!scene) scene = engine.scenes().keptScene();
    scene->AddRoot(std::move(copy));
  }
  return raw;
}

namespace {

// The named copy, not yet placed, or none (with the error logged).
std::unique_ptr<GameObject> CloneOf(const GameObject* original) {
  if (!original) {
    Log::Error("The object you want to instantiate is null.");
    return nullptr;
  }
  std::string error;
  auto copy = SceneBuilder::Clone(*original, error);
  if (!copy) {
    Log::Error("Instantiate failed: " + error);
    return nullptr;
  }
  copy->SetName(original->name() + "(Clone)");
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  auto copy = CloneOf(original);
  if (!copy) return nullptr;
  // The original's world pose is reapplied after placement, since the new parent changes what the
  // copied local values amount to.
  Transform::Pose world = original->transform()->WorldPose();
  GameObject* raw = GameObject::Place(std::move(copy), parent);
  if (worldPositionStays) raw->transform()->SetWorldPose(world);
  // Activation comes last, so code that runs during it finds the copy already parented and posed.
  Engine::Current().RefreshActivation(raw);
  return raw;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
  auto copy = CloneOf(original);
  if (!copy) return nullptr;
  GameObject* raw = GameObject::Place(std::move(copy), parent);
  raw->transform()->SetPosition(position);
  raw->transform()->SetRotation(rotation);
  Engine::Current().RefreshActivation(raw);
  return raw;
}

}  // namespace engine
