/*
 * Turns JSON documents into object trees and back, in two passes. The first pass creates the
 * objects, components and poses and queues each component's fields; the second reads those fields
 * once the whole tree exists, so a reference may point to an object further down the document.
 * Cloning uses the same path: the original is written with "$id" keys holding its addresses, and
 * building that document maps those addresses to the new objects. One read context runs through
 * both passes and carries the error text, the place it refers to and the lookups for references.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

const char* const kObjectKeys[] = {"name", "active", "tag", "layer", "transform", "components", "children", "$id"};

bool IsObjectKey(const std::string& k) {
  for (const char* key : kObjectKeys)
    if (k == key) return true;
  return false;
}

std::string ObjectWhere(const std::string& label, const std::string& path) { return label + ": object '" + path + "'"; }

// A key left out keeps the transform's present value, so a partial pose is valid. Keys read before
// a failing one are already applied, which does no harm because BuildObject then discards the
// object.
bool ReadPose(const Json& j, Transform& t, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("'transform' must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "position") {
      Vector3 v = t.localPosition();
      if (!Codec<Vector3>::Read(it.value(), v, ctx)) return false;
      t.SetLocalPosition(v);
    } else if (k == "rotation") {
      Quaternion q = t.localRotation();
      if (!Codec<Quaternion>::Read(it.value(), q, ctx)) return false;
      t.SetLocalRotation(q);
    } else if (k == "$id") {
      continue;  // the original's identity while cloning
    } else if (k == "scale") {
      Vector3 v = t.localScale();
      if (!Codec<Vector3>::Read(it.value(), v, ctx)) return false;
      t.SetLocalScale(v);
    } else {
      return ctx.Fail("unknown transform key '" + k + "'");
    }
  }
  return true;
}

}  // namespace

// Builds one object and its subtree, or returns null with the error in ctx. On failure the partial
// tree is freed while its entries stay in pending, so the caller must not read that list
// afterwards. cloneIds is null unless a clone is being built.
std::unique_ptr<GameObject> SceneBuilder::BuildObject(const Json& j, const std::string& label,
                                                      const std::string& parentPath, ReadContext& ctx,
                                                      std::vector<PendingFields>& pending,
                                                      std::unordered_map<const void*, Object*>* cloneIds) {
  if (!j.is_object()) {
    ctx.where = label;
    ctx.Fail("an object must be a JSON object" + (parentPath.empty() ? "" : " (under '" + parentPath + "')"));
    return nullptr;
  }
  std::string name = "GameObject";
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      ctx.where = label;
      ctx.Fail("an object's name must be a string" + (parentPath.empty() ? "" : " (under '" + parentPath + "')"));
      return nullptr;
    }
    name = j["name"].get<std::string>();
  }
  // Extends the path used in messages: a child "Panel" under "Canvas" becomes "Canvas/Panel", and
  // an object without a name counts as "GameObject".
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.where = ObjectWhere(label, path);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!IsObjectKey(it.key())) {
      ctx.Fail("unknown key '" + it.key() + "'");
      return nullptr;
    }

  auto go = std::unique_ptr<GameObject>(new GameObject(name));
  // The number is the original's address and serves as a map key here; it is not dereferenced.
  if (cloneIds && j.contains("$id")) (*cloneIds)[reinterpret_cast<const void*>(j["$id"].get<uint64_t>())] = go.get();
  if (j.contains("active")) {
    bool active = true;
    if (!Codec<bool>::Read(j["active"], active, ctx)) return nullptr;
    // Set directly on the field, so nothing wakes while the tree is incomplete. For a scene,
    // SceneManager calls RefreshActivation once the roots are in place.
    go->activeSelf_ = active;
  }
  if (j.contains("tag")) {
    std::string tag;
    if (!Codec<std::string>::Read(j["tag"], tag, ctx)) return nullptr;
    go->tag_ = tag;
  }
  if (j.contains("layer")) {
    int layer = 0;
    if (!Codec<int>::Read(j["layer"], layer, ctx)) return nullptr;
    go->layer_ = layer;
  }

  if (j.contains("components")) {
    const Json& comps = j["components"];
    if (!comps.is_array()) {
      ctx.Fail("'components' must be a list");
      return nullptr;
    }
    for (const Json& cj : comps) {
      // Reset on each pass, because the previous component left its own name in ctx.where.
      ctx.where = ObjectWhere(label, path);
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        ctx.Fail("a component needs a \"type\" name");
        return nullptr;
      }
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
      if (!type || !type->isComponent) {
        ctx.Fail("unknown component type '" + typeName + "'");
        return nullptr;
      }
      ctx.where = ObjectWhere(label, path) + ", component '" + typeName + "'";
      if (!type->create) {
        ctx.Fail("component type '" + typeName + "' cannot be created");
        return nullptr;
      }
      Component* c = nullptr;
      if (type->IsA(&TypeOf<Transform>())) {
        c = go->AddComponent(*type);  // replaces the plain transform; no callbacks on a transform
      } else {
        std::unique_ptr<Object> created = type->create();
        // Checked while the unique_ptr still owns the object, so a type that turns out not to be a
        // component is freed on the early return.
        auto* comp = dynamic_cast<Component*>(created.get());
        if (!comp) {
          ctx.Fail("type '" + typeName + "' is not a component");
          return nullptr;
        }
        (void)created.release();  // `comp` owns it now
        c = go->Attach(std::unique_ptr<Component>(comp), *type);
      }
      if (cloneIds && cj.contains("$id")) (*cloneIds)[reinterpret_cast<const void*>(cj["$id"].get<uint64_t>())] = c;
      if (cj.contains("enabled")) {
        bool enabled = true;
        if (!Codec<bool>::Read(cj["enabled"], enabled, ctx)) return nullptr;
        // The value is checked for every component but takes effect on a Behaviour only.
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->enabled_ = enabled;
      }
      // Stores a pointer into the JSON, not a copy, so the document must stay alive and unchanged
      // until the second pass is over.
      pending.push_back({c, &cj, ctx.where});
    }
  }

  // The pose comes after the components because a component derived from Transform replaces the
  // plain transform; a pose applied earlier would land on the one replaced.
  if (j.contains("transform")) {
    ctx.where = ObjectWhere(label, path) + ", transform";
    if (!ReadPose(j["transform"], *go->transform(), ctx)) return nullptr;
    if (cloneIds && j["transform"].contains("$id"))
      (*cloneIds)[reinterpret_cast<const void*>(j["transform"]["$id"].get<uint64_t>())] = go->transform();
  }

  if (j.contains("children")) {
    const Json& kids = j["children"];
    if (!kids.is_array()) {
      ctx.where = ObjectWhere(label, path);
      ctx.Fail("'children' must be a list");
      return nullptr;
    }
    for (const Json& kj : kids) {
      // Children share the pending list, so a parent's fields are read before those of its
      // children.
      auto child = BuildObject(kj, label, path, ctx, pending, cloneIds);
      if (!child) return nullptr;
      child->parent_ = go.get();
      go->children_.push_back(std::move(child));
    }
  }
  return go;
}

SceneBuilder::Result SceneBuilder::Build(const Json& doc, const std::string& label) {
  Result result;
  ReadContext ctx;
  ctx.mode = ReadContext::Mode::Document;
  std::vector<PendingFields> pending;

  const Json* list = nullptr;
  // Declared outside the branch because list and the pending entries point into it until the
  // function returns.
  Json single;
  if (doc.is_object() && doc.contains("objects")) {
    list = &doc["objects"];
    if (!list->is_array()) {
      result.error = label + ": 'objects' must be a list";
      return result;
    }
  } else if (doc.is_object() && doc.contains("root")) {
    single = Json::array({doc["root"]});
    list = &single;
  } else {
    result.error = label + R"(: a scene needs "objects" and a prefab a "root")";
    return result;
  }

  std::unordered_map<const void*, Object*> cloneIds;
  bool cloning = false;
  // A "$id" on a root marks the document as a clone, which switches the read mode and turns on the
  // collecting of identities for the whole tree.
  for (const Json& oj : *list)
    if (oj.is_object() && oj.contains("$id")) cloning = true;
  if (cloning) ctx.mode = ReadContext::Mode::Clone;

  for (const Json& oj : *list) {
    auto go = BuildObject(oj, label, "", ctx, pending, cloning ? &cloneIds : nullptr);
    if (!go) {
      result.error = ctx.error;
      return result;
    }
    result.roots.push_back(std::move(go));
  }

  // Paths resolve against this document's roots.
  auto& roots = result.roots;
  // Splits off the first segment and matches it against the root names: "Canvas/Panel/Ok" looks
  // for a root "Canvas", then asks it for "Panel/Ok". One leading slash is ignored. When several
  // roots share a name, a longer path tries the next one if the first lacks the child, while a
  // bare name gives the first.
  ctx.findByPath = [&roots](const std::string& path) -> GameObject* {
    std::string_view p(path);
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (auto& r : roots)
      if (r->name() == first) {
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* g = r->FindChild(p.substr(slash + 1))) return g;
      }
    return nullptr;
  };
  std::unordered_map<const Object*, Object*> cloneMap;
  for (auto& [orig, copy] : cloneIds) cloneMap[static_cast<const Object*>(orig)] = copy;
  // The context holds only a pointer, so the map has to outlive the field reads and RunFixups.
  ctx.cloneMap = &cloneMap;

  for (auto& p : pending) {
    const TypeInfo* type = p.component->typeInfo();
    // The field readers take an untyped pointer, so the component goes through its type's own cast
    // first.
    void* instance = type->cast(p.component);
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      const std::string& key = it.key();
      // These keys were dealt with in the first pass and are not looked up as fields.
      if (key == "type" || key == "enabled" || key == "$id") continue;
      ctx.where = p.where + ", field '" + key + "'";
      const FieldInfo* f = type->FindField(key);
      if (!f) {
        ctx.Fail("unknown field");
        result.error = ctx.error;
        // Dropping the roots here keeps a half-filled tree from reaching the caller; the other
        // failures from here on do the same.
        result.roots.clear();
        return result;
      }
      if (!f->read(instance, it.value(), ctx)) {
        result.error = ctx.error;
        result.roots.clear();
        return result;
      }
    }
  }
  // Runs after the last field is read, and a failure still fails the whole build.
  if (!ctx.RunFixups()) {
    result.error = ctx.error;
    result.roots.clear();
    return result;
  }
  result.ok = true;
  return result;
}

Json SceneBuilder::WriteComponent(const Component& c, WriteContext& ctx, bool includeDerived) {
  Json out = Json::object();
  const TypeInfo* type = c.typeInfo();
  out["type"] = type ? type->name : "Component";
  // The cast to Object* comes before the conversion to a number, so the address has the same form
  // as the keys Build turns back into Object pointers.
  if (ctx.mode == WriteContext::Mode::Clone) out["$id"] = reinterpret_cast<uintptr_t>(static_cast<const Object*>(&c));
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) out["enabled"] = b->enabled();
  if (!type) return out;
  const void* instance = type->cast(const_cast<Component*>(&c));
  for (const FieldInfo* f : type->AllFields()) {
    // "enabled" was already written above from the Behaviour, so a registered field of that name
    // is skipped.
    if (f->name == "enabled" || (!f->serialized && !includeDerived)) continue;
    // A field whose writer throws a standard exception goes out as null, and the remaining fields
    // are still written.
    try {
      out[f->name] = f->write(instance, ctx);
    } catch (const std::exception& e) {
      out[f->name] = nullptr;
    }
  }
  return out;
}

Json SceneBuilder::WriteObject(const GameObject& go, WriteContext& ctx) {
  Json out = Json::object();
  out["name"] = go.name();
  if (ctx.mode == WriteContext::Mode::Clone) out["$id"] = reinterpret_cast<uintptr_t>(static_cast<const Object*>(&go));
  out["active"] = go.activeSelf();
  out["tag"] = go.tag();
  out["layer"] = go.layer();
  const Transform* t = go.transform();
  out["transform"] =
      Json{{"position", Json::array({t->localPosition().x, t->localPosition().y, t->localPosition().z})},
           {"rotation",
            Json::array({t->localRotation().x, t->localRotation().y, t->localRotation().z, t->localRotation().w})},
           {"scale", Json::array({t->localScale().x, t->localScale().y, t->localScale().z})}};
  if (ctx.mode == WriteContext::Mode::Clone)
    out["transform"]["$id"] = reinterpret_cast<uintptr_t>(static_cast<const Object*>(t));
  Json comps = Json::array();
  for (const auto& c : go.components()) {
    // The exact type is compared, so a class derived from Transform is written twice: its pose
    // under "transform" and its own fields as a component, from which BuildObject recreates the
    // right type.
    if (c.get() == t && typeid(*t) == typeid(Transform)) continue;  // written as "transform"
    comps.push_back(WriteComponent(*c, ctx));
  }
  out["components"] = std::move(comps);
  Json kids = Json::array();
  for (const auto& child : go.children()) kids.push_back(WriteObject(*child, ctx));
  out["children"] = std::move(kids);
  return out;
}

// Writes the original as a document with a single root and builds that, so success yields exactly
// one root. The copy has no parent, and error is set on failure only.
std::unique_ptr<GameObject> SceneBuilder::Clone(const GameObject& original, std::string& error) {
  WriteContext wctx;
  wctx.mode = WriteContext::Mode::Clone;
  Json doc = Json{{"objects", Json::array({WriteObject(original, wctx)})}};
  Result r = Build(doc, "clone of '" + original.name() + "'");
  if (!r.ok) {
    error = r.error;
    return nullptr;
  }
  return std::move(r.roots.front());
}

}  // namespace engine
