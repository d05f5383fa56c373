/*
 * Writes and reads references to assets, objects, components and event targets. A clone writes the
 * target's address under "$ptr", while a document gets a resource name or a path. Asset references
 * are resolved at once; the others are queued in ctx.fixups, because their target may not have
 * been built yet. A queued fixup writes through a pointer to the field, so the field must stay at
 * its address until the fixups have run.
 */
#pragma once
// Codecs for references. Inside a document an object is named by its path ("Canvas/Ok"); a
// component reference names the object that carries it; assets are named by their resource
// name ("Settings/CoreSettings"); a prefab by {"resource": name} or {"prefab": name}.
// When cloning, references inside the clone are mapped to the copies.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

namespace codec_detail {

inline Json PointerJson(const void* p) { return Json{{"$ptr", reinterpret_cast<uintptr_t>(p)}}; }
// Only ever given back an identity that PointerJson wrote during the same clone.
inline Object* PointerFromJson(const Json& j) {
  return reinterpret_cast<Object*>(static_cast<uintptr_t>(j["$ptr"].get<uint64_t>()));
}
// Such a value is also a JSON object, so the readers test for it before they consider a prefab
// reference.
inline bool IsPointerJson(const Json& j) { return j.is_object() && j.contains("$ptr"); }

// Resolves a document path (or a prefab/resource reference) to an object; error text when it fails.
GameObject* ResolveObjectPath(const Json& j, ReadContext& ctx, std::string& error);

}  // namespace codec_detail

// For types derived from Asset. A clone shares the asset with its original, so the pointer is
// taken over as it is, without going through MapClone.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static std::string Kind() { return "asset"; }
  static Json Write(const Ref<T>& r, WriteContext& ctx) {
    if (!r) return nullptr;
    // The cast to Object matters: the address passes through a void pointer and is read back as an
    // Object pointer.
    if (ctx.mode == WriteContext::Mode::Clone) return codec_detail::PointerJson(static_cast<const Object*>(r.get()));
    return r->resourceName();
  }
  static bool Read(const Json& j, Ref<T>& r, ReadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      r.reset();
      return true;
    }
    if (codec_detail::IsPointerJson(j)) {
      r = Ref<T>(dynamic_cast<T*>(codec_detail::PointerFromJson(j)));
      return true;
    }
    if (!j.is_string()) return ctx.Fail(std::string("expected a resource name, got ") + j.type_name());
    T* asset = Resources::Load<T>(j.get<std::string>());
    // A name that cannot be loaded as a T fails right here, and the field keeps its earlier
    // reference.
    if (!asset) return ctx.Fail("no resource '" + j.get<std::string>() + "' of the field's kind");
    r = Ref<T>(asset);
    return true;
  }
};

// Objects and components (including interfaces) in the same document.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<!std::is_base_of_v<Asset, T> &&
                                      (std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T> ||
                                       (std::is_polymorphic_v<T> && !std::is_base_of_v<Object, T>))>> {
  static std::string Kind() {
    if constexpr (std::is_same_v<T, GameObject>)
      return "object";
    else
      return "ref<" + ReadableTypeName(typeid(T)) + ">";
  }
  static Json Write(const Ref<T>& r, WriteContext& ctx) {
    T* target = r.get();
    if (!target) return nullptr;
    const Object* obj = nullptr;
    // An interface has no static conversion to Object, so the concrete object behind it has to be
    // found at run time.
    if constexpr (std::is_base_of_v<Object, T>)
      obj = target;
    else
      obj = dynamic_cast<const Object*>(target);
    // A clone records the component itself, so the fixup can map it to that component's own copy;
    // the path written below names only the object that carries it.
    if (ctx.mode == WriteContext::Mode::Clone) return codec_detail::PointerJson(obj);
    const GameObject* go = dynamic_cast<const GameObject*>(obj);
    // A component is written as its object's path; reading finds it again through the field's
    // type, with GetComponent.
    if (!go)
      if (auto* c = dynamic_cast<const Component*>(obj)) go = c->gameObject();
    if (!go) return nullptr;
    // An object with neither scene nor parent is looked up among the loaded prefabs; if it is not
    // one of them, it still falls through to the path below.
    if (!go->scene() && !go->parent()) {
      // A prefab template from the resources.
      for (const auto& [name, prefab] : Resources::LoadedPrefabs())
        if (prefab == go) return Json{{"resource", name}};
    }
    return ctx.pathOf ? Json(ctx.pathOf(go)) : Json(go->GetPath());
  }
  static bool Read(const Json& j, Ref<T>& r, ReadContext& ctx) {
    // Cleared first, so the reference reads as none until its fixup runs, and stays none if
    // reading or the lookup fails.
    r.reset();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (codec_detail::IsPointerJson(j)) {
      Ref<T>* slot = &r;
      Object* original = codec_detail::PointerFromJson(j);
      // MapClone answers with the copy when the target lies inside the cloned tree. This fixup
      // does not fail: a result that is not a T leaves the reference as none.
      ctx.fixups.push_back([slot, original](ReadContext& c) {
        Object* mapped = c.MapClone(original);
        if constexpr (std::is_base_of_v<Object, T>)
          *slot = Ref<T>(dynamic_cast<T*>(mapped));
        else
          *slot = Ref<T>(dynamic_cast<T*>(mapped));
        return true;
      });
      return true;
    }
    if (!j.is_string() && !j.is_object()) return ctx.Fail(std::string("expected an object path, got ") + j.type_name());
    Ref<T>* slot = &r;
    // The location is copied because ctx.where may name another field by the time the fixup runs;
    // putting it back makes the error point at this one. The JSON value is copied too, so the
    // fixup does not need the document to outlive the read.
    std::string where = ctx.where;
    ctx.fixups.push_back([slot, value = j, where](ReadContext& c) {
      std::string error;
      GameObject* go = codec_detail::ResolveObjectPath(value, c, error);
      if (!go) {
        c.where = where;
        return c.Fail(error);
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = Ref<T>(go);
      } else {
        // The path leads to a game object, so a component or interface field takes its T from
        // there, and an object without one is an error.
        T* found = go->GetComponent<T>();
        if (!found) {
          c.where = where;
          return c.Fail("object '" + go->GetPath() + "' has no " + ReadableTypeName(typeid(T)));
        }
        *slot = Ref<T>(found);
      }
      return true;
    });
    return true;
  }
};

// Event lists: [{"target": "Path", "type": "Component", "method": "Name", "arg": value, "dynamic": false}]
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<EventList, T>>> {
  static std::string Kind() { return "events"; }
  static Json Write(const T& list, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& call : list.calls) {
      Json c = Json::object();
      // In a document, a call whose target is none is written with the path it was read with, so
      // that text is kept through a load and a save. A clone writes null for it.
      if (ctx.mode == WriteContext::Mode::Clone)
        c["target"] = call.target ? codec_detail::PointerJson(call.target.get()) : Json(nullptr);
      else
        c["target"] = call.target ? Json(ctx.pathOf ? ctx.pathOf(call.target.get()) : call.target->GetPath())
                                  : Json(call.targetPath);
      if (!call.type.empty()) c["type"] = call.type;
      c["method"] = call.method;
      if (!call.argument.IsNone()) {
        const auto& st = call.argument.storage();
        if (auto* b = std::get_if<bool>(&st))
          c["arg"] = *b;
        else if (auto* i = std::get_if<int64_t>(&st))
          c["arg"] = *i;
        else if (auto* d = std::get_if<double>(&st))
          c["arg"] = *d;
        else if (auto* s = std::get_if<std::string>(&st))
          c["arg"] = *s;
      }
      if (call.dynamic) c["dynamic"] = true;
      out.push_back(std::move(c));
    }
    return out;
  }
  static bool Read(const Json& j, T& list, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail(std::string("expected a list of calls, got ") + j.type_name());
    // The list gets its final size before any call is read, because the fixups below keep pointers
    // to the target fields inside its elements. Appending calls one by one could move the elements
    // and leave those pointers dangling, so the list must not be resized before the fixups have
    // run.
    list.calls.clear();
    list.calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      const Json& c = j[i];
      PersistentCall& call = list.calls[i];
      if (!c.is_object()) return ctx.Fail("expected a call object");
      // Unknown keys are refused, so a misspelling such as "args" is reported and not silently
      // dropped.
      for (auto it = c.begin(); it != c.end(); ++it) {
        const std::string& k = it.key();
        if (k != "target" && k != "type" && k != "method" && k != "arg" && k != "dynamic")
          return ctx.Fail("unknown key '" + k + "' in a call");
      }
      if (!c.contains("method") || !c["method"].is_string()) return ctx.Fail("a call needs a method name");
      call.method = c["method"].get<std::string>();
      if (c.contains("type")) {
        if (!c["type"].is_string()) return ctx.Fail("a call's type must be a name");
        call.type = c["type"].get<std::string>();
      }
      if (c.contains("dynamic")) call.dynamic = c["dynamic"].is_boolean() && c["dynamic"].get<bool>();
      if (c.contains("arg")) {
        const Json& a = c["arg"];
        // Integers are tested before numbers in general, since is_number is true for both: 3 is
        // stored as an integer, 3.0 as a double. A null argument is the same as none.
        if (a.is_boolean())
          call.argument = Value(a.get<bool>());
        else if (a.is_number_integer())
          call.argument = Value(a.get<int64_t>());
        else if (a.is_number())
          call.argument = Value(a.get<double>());
        else if (a.is_string())
          call.argument = Value(a.get<std::string>());
        else if (!a.is_null())
          return ctx.Fail("a call's argument must be a bool, number or string");
      }
      // A call without a target is valid; it has nothing to resolve, so no fixup is queued.
      if (!c.contains("target") || c["target"].is_null()) continue;
      Ref<GameObject>* slot = &call.target;
      if (codec_detail::IsPointerJson(c["target"])) {
        Object* original = codec_detail::PointerFromJson(c["target"]);
        ctx.fixups.push_back([slot, original](ReadContext& rc) {
          *slot = Ref<GameObject>(dynamic_cast<GameObject*>(rc.MapClone(original)));
          return true;
        });
        continue;
      }
      // ResolveObjectPath would also take a prefab object, but a call accepts only a path, which
      // targetPath keeps for Write.
      if (!c["target"].is_string()) return ctx.Fail("a call's target must be an object path");
      call.targetPath = c["target"].get<std::string>();
      std::string where = ctx.where;
      ctx.fixups.push_back([slot, value = c["target"], where](ReadContext& rc) {
        std::string error;
        GameObject* go = codec_detail::ResolveObjectPath(value, rc, error);
        if (!go) {
          rc.where = where;
          return rc.Fail(error);
        }
        *slot = Ref<GameObject>(go);
        return true;
      });
    }
    return true;
  }
};

}  // namespace engine
