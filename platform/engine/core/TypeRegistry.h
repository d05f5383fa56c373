#pragma once
// The registry of component and asset types: each type's documented name, its fields
// (name -> member) and the methods that scene data, messages and the player may call by name.
// One registry serves scene loading, Instantiate, SendMessage, event lists, Invoke and tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Value.h"

namespace engine {

class Object;
class Component;
class Routine;
class ReadContext;
class WriteContext;

// Which lifecycle callbacks a type overrides; the engine only schedules those.
enum CallbackBits : uint32_t {
  kCallUpdate = 1u << 0,
  kCallLateUpdate = 1u << 1,
  kCallFixedUpdate = 1u << 2,
};

struct FieldInfo {
  std::string name;
  std::string kind;  // "bool", "int", "string", "Vector3", "ref<Button>", "list<int>", ...
  // Derived state (a world position computed from the hierarchy): readable and settable by name,
  // but not written into documents or copied by Instantiate.
  bool serialized = true;
  std::function<Json(const void* instance, WriteContext& ctx)> write;
  std::function<bool(void* instance, const Json& value, ReadContext& ctx)> read;
};

enum class ParamKind { None, Bool, Int, Int64, Float, Double, String, Object };

struct MethodInfo {
  std::string name;
  ParamKind param = ParamKind::None;
  bool returnsValue = false;
  bool returnsRoutine = false;
  // Calls the method; a method returning a routine hands it back through `routine`.
  std::function<Value(void* instance, const Value& arg, Routine* routine)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  mutable const TypeInfo* base = nullptr;  // resolved on first use
  bool isComponent = false;
  bool isAbstract = false;
  uint32_t callbacks = 0;
  std::function<std::unique_ptr<Object>()> create;
  // Casts an engine object to this type's address, or null when it is not one.
  std::function<void*(Object*)> cast;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const TypeInfo* Base() const;
  // Own fields and methods first, then the base type's, as the engine's inheritance does.
  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  // Every field, base types' first, in declaration order.
  std::vector<const FieldInfo*> AllFields() const;
  bool IsA(const TypeInfo* other) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
