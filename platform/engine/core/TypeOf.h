#pragma once
// The registry entry of a C++ type: the declared one (KIVRA_REGISTER_COMPONENT), or one made
// on first use for a type nobody declared (test components, internal helpers).

#include <cxxabi.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
uint32_t CallbacksOf() {
  uint32_t bits = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    // A type that does not override a callback inherits Behaviour's, whose member pointer type
    // names Behaviour; an override names the overriding class. Inaccessible ones count as used.
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) bits |= kCallUpdate;
    } else {
      bits |= kCallUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
        bits |= kCallLateUpdate;
    } else {
      bits |= kCallLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
        bits |= kCallFixedUpdate;
    } else {
      bits |= kCallFixedUpdate;
    }
  }
  return bits;
}

inline std::string ReadableTypeName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : info.name();
  // The documented name is the class name without its namespaces.
  auto pos = name.rfind("::");
  return pos == std::string::npos ? name : name.substr(pos + 2);
}

template <class T, class Base>
std::unique_ptr<TypeInfo> MakeTypeInfo(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = typeid(T);
  if constexpr (!std::is_same_v<Base, void>) info->baseType = typeid(Base);
  info->isComponent = std::is_base_of_v<Component, T>;
  info->isAbstract = std::is_abstract_v<T> || !std::is_default_constructible_v<T>;
  info->callbacks = CallbacksOf<T>();
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = []() -> std::unique_ptr<Object> { return std::unique_ptr<Object>(new T()); };
  }
  info->cast = [](Object* o) -> void* { return o ? static_cast<void*>(dynamic_cast<T*>(o)) : nullptr; };
  return info;
}

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* cached = nullptr;
  if (cached) return *cached;
  auto& registry = TypeRegistry::Instance();
  if (const TypeInfo* t = registry.Find(typeid(T))) {
    cached = t;
    return *t;
  }
  cached = &registry.Add(MakeTypeInfo<T, void>(ReadableTypeName(typeid(T))));
  return *cached;
}

}  // namespace engine
