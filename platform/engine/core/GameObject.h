#pragma once
// A named object in a scene: tag, layer, own active flag, a transform, ordered children and
// ordered components. An object owns its children and components; a scene owns its roots.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {

class Scene;
class Transform;
struct Vector3;
struct Quaternion;
struct TypeInfo;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

template <class T>
const TypeInfo& TypeOf();  // defined in TypeOf.h; every component type has one

class GameObject : public Object {
 public:
  // A new active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // ---- Hierarchy ----
  GameObject* parent() const { return parent_; }
  GameObject* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves the object under `newParent` (none: to the root of its scene).
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const GameObject* ancestor) const;
  // The descendant at a path of child names separated by '/', e.g. "Panel/Ok".
  GameObject* FindChild(std::string_view path) const;
  // The full path from the root of its scene: "Canvas/Panel/Ok".
  std::string GetPath() const;

  // ---- Components ----
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(std::string_view typeName);  // none when the type is unknown

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // ---- Messages by method name ----
  // Every component of this object with a registered method of that name receives it. With a
  // receiver required and none found, an error is logged.
  void SendMessage(std::string_view method, const Value& arg = Value(),
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessage(std::string_view method, SendMessageOptions options) { SendMessage(method, Value(), options); }
  // This object and all its active children.
  void BroadcastMessage(std::string_view method, const Value& arg = Value(),
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view method, SendMessageOptions options) {
    BroadcastMessage(method, Value(), options);
  }
  // This object and every ancestor.
  void SendMessageUpwards(std::string_view method, const Value& arg = Value(),
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // ---- Finding ----
  // The first active object of that name in the loaded scenes and the kept set; a name with
  // '/' is a path from a root object.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class SceneBuilder;
  friend void DontDestroyOnLoad(GameObject* go);
  friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
  friend GameObject* Instantiate(const GameObject*, const Vector3&, const Quaternion&, GameObject*);
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);
  int DeliverMessage(std::string_view method, const Value& arg);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> Detach();
  // Puts a fresh copy under a parent or at the root of the active scene.
  static GameObject* Place(std::unique_ptr<GameObject> copy, GameObject* parent);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool everActivated_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Every root object of the loaded scenes, then of the kept set, in hierarchy order.
std::vector<GameObject*> AllRootObjects();

// The first component of type T (or implementing interface T) on an active object of the loaded
// scenes or the kept set, in hierarchy order; with includeInactive, inactive objects count too.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* root : AllRootObjects())
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* root : AllRootObjects())
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

// Destroys an object or component at the end of the frame, or after `delay` seconds of game time.
void Destroy(Object* obj, float delay = 0.0f);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* go);
void DontDestroyOnLoad(Component* c);

// ---- Template definitions ----

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(TypeOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g->activeInHierarchy_ || g == this)
      if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/core/TypeOf.h"
