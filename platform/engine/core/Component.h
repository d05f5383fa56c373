#pragma once
// A part of a game object. Components are created only by the engine (AddComponent, scene
// load, Instantiate) and die with their object or by Destroy.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const TypeInfo* typeInfo() const { return typeInfo_; }
  // The documented type name, as scene data and the player's tree show it.
  const std::string& typeName() const;

  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool awakeCalled_ = false;
};

}  // namespace engine
