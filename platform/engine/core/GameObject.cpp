/*
 * Objects form a tree in which each parent holds its children through unique pointers and each
 * child keeps a plain pointer back. Moving an object therefore means taking its owning pointer out
 * of one list, putting it into another, and then bringing the back pointer and the cached scene of
 * the whole subtree into line. Creation, reparenting and changes of the active flag end by asking
 * the engine to refresh activation, once the links are in place. Messages are looked up by method
 * name in each component's type info and sent over snapshots of handles, while searches walk the
 * tree depth first from the root objects.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The transform is built here without Attach, so it is always components_[0]; AddComponent relies
// on that slot when it swaps in a specialised transform. The new object has no scene or parent and
// is not yet active in the hierarchy.
GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->typeInfo_ = &TypeOf<Transform>();
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so that nothing outlives what it belongs to.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Engine& engine = Engine::Current();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  if (parent) {
    go->parent_ = parent;
    go->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* scene = engine.scenes().GetActiveScene();
    if (!scene) scene = engine.scenes().keptScene();
    scene->AddRoot(std::move(owned));
  }
  // Runs only after the object is linked to its parent or scene, since whether it is active in the
  // hierarchy depends on what stands above it.
  engine.RefreshActivation(go);
  return go;
}

GameObject* GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index].get();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // Without a running engine only the object's own flag changes.
  if (auto* e = Engine::CurrentOrNull()) e->RefreshActivation(this);
}

// Hands ownership to the caller, who must store the result or the object is destroyed with it.
// Null means it was in neither a parent's list nor a scene. For a child, scene_ still holds the
// old scene afterwards.
std::unique_ptr<GameObject> GameObject::Detach() {
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return owned;
  }
  if (scene_) return scene_->RemoveRoot(this);
  return nullptr;
}

// Every object caches its scene, so a move has to rewrite the whole subtree, not just its top.
void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("cannot parent '" + name() + "' under its own descendant '" + newParent->name() + "'");
    return;
  }
  if (!parent_ && !scene_) return;  // a prefab template: not part of any scene
  // Taken before the links change, because the world pose depends on the chain of parents. Once
  // moved, it is written back against the new parent; when worldPositionStays is false, the pose
  // is not touched.
  Transform::Pose world = transform_->WorldPose();
  Scene* oldScene = scene_;
  auto owned = Detach();
  if (!owned) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    SetSceneRecursive(newParent->scene_);
  } else {
    oldScene->AddRoot(std::move(owned));
    SetSceneRecursive(oldScene);
  }
  if (worldPositionStays) transform_->SetWorldPose(world);
  if (auto* e = Engine::CurrentOrNull()) e->RefreshActivation(this);
}

int GameObject::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == this) return static_cast<int>(i);
    return -1;
  }
  return scene_ ? scene_->RootIndexOf(this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    // The list is already one shorter here, so its size is the last valid insert position. With A,
    // B, C, moving A to 2 leaves B, C, and inserting at 2 gives B, C, A. The huge index from
    // SetAsLastSibling is clamped the same way.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
    return;
  }
  if (scene_) scene_->MoveRoot(this, index);
}

// Takes the first child that matches each part and does not go back to try a later sibling of the
// same name. Inactive children match too. Empty parts are skipped, so "Panel//Ok" equals
// "Panel/Ok", and an empty path yields this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name() == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::GetPath() const {
  std::string path = name();
  for (const GameObject* g = parent_; g; g = g->parent_) path = g->name() + "/" + path;
  return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  c->gameObject_ = this;
  c->typeInfo_ = &type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.isComponent || !type.create) {
    Log::Error("cannot add component of type '" + type.name + "' to '" + name() + "'");
    return nullptr;
  }
  std::unique_ptr<Object> created = type.create();
  // If the cast fails, `created` still owns the object and frees it on return. If it succeeds,
  // both pointers own it until the release below, so nothing that can return or throw may come
  // between.
  std::unique_ptr<Component> c(dynamic_cast<Component*>(created.get()));
  if (!c) return nullptr;
  (void)created.release();  // `c` owns it now
  if (auto* t = dynamic_cast<Transform*>(c.get())) {
    // A specialised transform (a UI rectangle) takes the place of the plain one.
    if (dynamic_cast<Transform*>(transform_) && typeid(*transform_) == typeid(*t)) return transform_;
    // The pose must be copied first: the assignment to components_[0] destroys the old transform,
    // and pointers to it held elsewhere become invalid. This path returns without calling
    // OnComponentAdded.
    t->CopyPoseFrom(*transform_);
    t->gameObject_ = this;
    t->typeInfo_ = &type;
    components_[0] = std::move(c);
    transform_ = t;
    return t;
  }
  Component* raw = Attach(std::move(c), type);
  if (auto* e = Engine::CurrentOrNull()) e->OnComponentAdded(raw);
  return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (!type) {
    Log::Error("unknown component type '" + std::string(typeName) + "'");
    return nullptr;
  }
  return AddComponent(*type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : components_)
    if (c->typeInfo() && c->typeInfo()->IsA(wanted)) return c.get();
  return nullptr;
}

int GameObject::DeliverMessage(std::string_view method, const Value& arg) {
  int received = 0;
  // Receivers may add or remove components; walk a snapshot of handles.
  std::vector<Ref<Component>> targets;
  targets.reserve(components_.size());
  for (const auto& c : components_) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.get();
    // An earlier receiver may have removed this component since the snapshot was taken.
    if (!c || !c->typeInfo()) continue;
    const MethodInfo* m = c->typeInfo()->FindMethod(method);
    if (!m) continue;
    Value ignored;
    // Only a successful invocation counts, so a component that has the method but fails to run it
    // can still lead to the "no receiver" error.
    if (InvokeMethod(c, *c->typeInfo(), *m, arg, &ignored)) ++received;
  }
  return received;
}

void GameObject::SendMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
  // An inactive object delivers nothing, yet still logs the error when a receiver is required.
  int received = activeInHierarchy_ ? DeliverMessage(method, arg) : 0;
  if (received == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(method) + " has no receiver!");
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
  int received = 0;
  std::function<void(GameObject*)> visit = [&](GameObject* g) {
    if (!g->activeInHierarchy_) return;
    received += g->DeliverMessage(method, arg);
    // Children are listed after this object's own delivery, so those its receivers just added are
    // visited as well. An inactive child ends the walk for its whole branch.
    std::vector<Ref<GameObject>> kids;
    for (const auto& c : g->children_) kids.emplace_back(c.get());
    for (auto& k : kids)
      if (k) visit(k.get());
  };
  visit(this);
  if (received == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("BroadcastMessage " + std::string(method) + " has no receiver!");
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& arg, SendMessageOptions options) {
  int received = 0;
  Ref<GameObject> g(this);
  while (g) {
    GameObject* current = g.get();
    // The parent is noted before delivery, so a receiver that reparents this object does not
    // change the route. Inactive ancestors are passed over without stopping the climb.
    Ref<GameObject> up(current->parent_);
    if (current->activeInHierarchy_) received += current->DeliverMessage(method, arg);
    g = up;
  }
  if (received == 0 && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessageUpwards " + std::string(method) + " has no receiver!");
}

namespace {

// Checks the object before its children and skips an inactive branch entirely.
GameObject* FindActiveByName(GameObject* g, std::string_view name) {
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name() == name) return g;
  for (const auto& c : g->children())
    if (GameObject* found = FindActiveByName(c.get(), name)) return found;
  return nullptr;
}

GameObject* FindActiveByTag(GameObject* g, std::string_view tag) {
  if (!g->activeInHierarchy()) return nullptr;
  if (g->CompareTag(tag)) return g;
  for (const auto& c : g->children())
    if (GameObject* found = FindActiveByTag(c.get(), tag)) return found;
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // The leading slash is simply dropped, so "/Canvas" is searched at every depth, just like
  // "Canvas".
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  auto slash = nameOrPath.find('/');
  for (GameObject* root : AllRootObjects()) {
    if (slash == std::string_view::npos) {
      if (GameObject* g = FindActiveByName(root, nameOrPath)) return g;
      continue;
    }
    // A path: from a root object of that name down through its children.
    if (root->name() != nameOrPath.substr(0, slash) || !root->activeInHierarchy()) continue;
    // For "Canvas/Panel/Ok" the root must be named "Canvas" and FindChild gets "Panel/Ok".
    // FindChild ignores activity, hence the check that follows; an inactive match moves the search
    // on to the next root.
    GameObject* g = root->FindChild(nameOrPath.substr(slash + 1));
    if (g && g->activeInHierarchy()) return g;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* root : AllRootObjects())
    if (GameObject* g = FindActiveByTag(root, tag)) return g;
  return nullptr;
}

std::vector<GameObject*> AllRootObjects() {
  std::vector<GameObject*> out;
  auto* engine = Engine::CurrentOrNull();
  if (!engine) return out;
  for (Scene* s : engine->scenes().AllScenes())
    for (GameObject* root : s->GetRootGameObjects()) out.push_back(root);
  return out;
}

void Destroy(Object* obj, float delay) {
  if (!obj) return;
  Engine::Current().DestroyLater(obj, delay);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Engine& engine = Engine::Current();
  Scene* kept = engine.scenes().keptScene();
  // Nothing to do for an object already kept, or for one outside any scene, such as a template.
  if (go->scene() == kept || !go->scene()) return;
  auto owned = go->scene()->RemoveRoot(go);
  if (!owned) return;
  kept->AddRoot(std::move(owned));
  go->SetSceneRecursive(kept);
}

void DontDestroyOnLoad(Component* c) {
  if (c) DontDestroyOnLoad(c->gameObject());
}

}  // namespace engine
