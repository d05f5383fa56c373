/*
 * Finds registered fields and methods by name and uses them on live components. A lookup walks
 * from a type through its bases and returns the match together with the type that declares it.
 * Read and Call need that pair, because an accessor belongs to the declaring type and not to the
 * component's own. Components without type information are skipped in the searches.
 */
#include "player/ComponentAccess.h"

#include "engine/core/CodecContext.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace kivra {

// Goes from the most derived type upwards, so a name registered again in a derived type hides the
// one in its base.
ComponentAccess::Field ComponentAccess::FindField(const engine::TypeInfo& type, std::string_view name) {
  for (const engine::TypeInfo* t = &type; t; t = t->Base())
    for (const auto& f : t->fields)
      if (f.name == name) return {t, &f};
  return {};
}

ComponentAccess::Method ComponentAccess::FindMethod(const engine::TypeInfo& type, std::string_view name) {
  for (const engine::TypeInfo* t = &type; t; t = t->Base())
    for (const auto& m : t->methods)
      if (m.name == name) return {t, &m};
  return {};
}

engine::Component* ComponentAccess::FindOfType(const engine::GameObject& go, const engine::TypeInfo& type) {
  for (const auto& c : go.components())
    if (c->typeInfo() && c->typeInfo()->IsA(&type)) return c.get();
  return nullptr;
}

// The first component in the object's order wins, even if later ones have the name too. The out
// parameter is written only on a match.
engine::Component* ComponentAccess::FindWithField(const engine::GameObject& go, std::string_view name, Field& field) {
  for (const auto& c : go.components()) {
    if (!c->typeInfo()) continue;
    if (Field f = FindField(*c->typeInfo(), name)) {
      field = f;
      return c.get();
    }
  }
  return nullptr;
}

engine::Component* ComponentAccess::FindWithMethod(const engine::GameObject& go, std::string_view name,
                                                   Method& method) {
  for (const auto& c : go.components()) {
    if (!c->typeInfo()) continue;
    if (Method m = FindMethod(*c->typeInfo(), name)) {
      method = m;
      return c.get();
    }
  }
  return nullptr;
}

engine::Json ComponentAccess::Read(engine::Component& c, const Field& field) {
  // Adjusts the component's address to that of the declaring type, which is what write expects;
  // null means the component is not of that type.
  void* instance = field.owner->cast(&c);
  if (!instance) return nullptr;
  engine::WriteContext ctx;  // no pathOf: referenced objects are named by their paths
  try {
    return field.info->write(instance, ctx);
  } catch (const std::exception&) {
    // A failed read gives JSON null, so a caller cannot tell it from a field whose value is null.
    return nullptr;
  }
}

bool ComponentAccess::Call(engine::Component& c, const Method& method, const engine::Value& arg,
                           engine::Value* result) {
  return engine::InvokeMethod(&c, *method.owner, *method.info, arg, result);
}

}  // namespace kivra
