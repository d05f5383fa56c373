/*
 * Keeps one TypeInfo per C++ type, indexed by name and by type_index, and answers member lookups
 * by walking from a type to its bases. The registry owns the entries, and an entry's address never
 * changes, even when the type is registered again. Cached base pointers and other held references
 * rely on that.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/log/Log.h"

namespace engine {

// A base that isn't registered yet gives null and is looked up again next time; only a found one
// is cached. This lets a derived type be registered before its base.
const TypeInfo* TypeInfo::Base() const {
  if (!base && baseType != typeid(void)) base = TypeRegistry::Instance().Find(baseType);
  return base;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  // Starts at the most derived type, so a redeclared field hides the base's.
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == methodName) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->Base()) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) {
      // A derived type may redeclare a base field; keep the most derived one only.
      bool shadowed = false;
      // The chain runs from derived to base, and it.base() - 1 is the entry being visited, so this
      // scans just the more derived types. With base fields a, b and derived fields b, c the
      // result is a, then the derived b and c.
      for (auto jt = chain.begin(); jt != it.base() - 1; ++jt)
        for (const auto& g : (*jt)->fields)
          if (g.name == f.name) shadowed = true;
      if (!shadowed) out.push_back(&f);
    }
  return out;
}

// A type counts as its own kind. Comparing addresses is enough because each C++ type has one
// entry.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == other) return true;
  return false;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  if (auto it = byType_.find(info->type); it != byType_.end()) {
    // Registered twice (an automatic entry replaced by a declared one keeps its address).
    TypeInfo* existing = it->second;
    // Copied before the move below overwrites it, since the old key is needed to drop the stale
    // name.
    std::string oldName = existing->name;
    *existing = std::move(*info);
    if (oldName != existing->name) {
      byName_.erase(oldName);
      byName_[existing->name] = existing;
    }
    return *existing;
  }
  // A clash is only logged: the later type takes over the name, while both stay reachable by type.
  if (byName_.count(info->name)) {
    Log::Error("type registry: the name '" + info->name + "' is registered by two types");
  }
  // Taken before the move into the vector; the heap object stays put when the vector grows.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_[raw->type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace engine
