#pragma once
// Reaching components through the type registry by name, so the player works with whatever
// component types the build holds: finding a component by type or by what it has registered,
// reading a field, calling a method.

#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace kivra {

class ComponentAccess {
 public:
  // A registered field or method together with the type that declares it (the address its
  // accessor expects is that type's).
  struct Field {
    const engine::TypeInfo* owner = nullptr;
    const engine::FieldInfo* info = nullptr;
    explicit operator bool() const { return info != nullptr; }
  };
  struct Method {
    const engine::TypeInfo* owner = nullptr;
    const engine::MethodInfo* info = nullptr;
    explicit operator bool() const { return info != nullptr; }
  };

  // The field or method of that name on the type or one of its bases.
  static Field FindField(const engine::TypeInfo& type, std::string_view name);
  static Method FindMethod(const engine::TypeInfo& type, std::string_view name);

  // The first component of the object whose type is `type` or derives from it.
  static engine::Component* FindOfType(const engine::GameObject& go, const engine::TypeInfo& type);
  // The first component with a registered field, or method, of that name.
  static engine::Component* FindWithField(const engine::GameObject& go, std::string_view name, Field& field);
  static engine::Component* FindWithMethod(const engine::GameObject& go, std::string_view name, Method& method);

  // The field's value as JSON; objects it refers to are named by their paths.
  static engine::Json Read(engine::Component& c, const Field& field);
  // Calls the method; false when the component is not of the declaring type.
  static bool Call(engine::Component& c, const Method& method, const engine::Value& arg, engine::Value* result);
};

}  // namespace kivra
