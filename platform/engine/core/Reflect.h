/*
 * Lets a class describe its fields and methods to the type registry through member pointers, which
 * are wrapped in closures that take the instance as a void pointer. The registration macro adds
 * the type during static initialisation and passes a TypeBuilder to the body written after it.
 * Fields and properties are read and written through their Codec; methods convert a Value to their
 * parameter and their result back to a Value. The void pointer must point at the T itself, which
 * is why InvokeMethod obtains it from type.cast.
 */
#pragma once
// Declaring a component or asset type's fields and callable methods, next to its class:
//
//   KIVRA_REGISTER_COMPONENT(Blinker, engine::Behaviour) {
//     type.Field("interval", &Blinker::interval)
//         .Method("Toggle", &Blinker::Toggle);
//   }
//
// The name is the class name without namespaces (KIVRA_REGISTER_COMPONENT_AS names it).

#include <string>
#include <type_traits>

#include "engine/core/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCodec.h"
#include "engine/core/TypeOf.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routines/Routine.h"

namespace engine {

// Left undefined for other types, so registering a method whose parameter has no specialisation
// below fails to compile.
template <class P>
struct ParamTraits;

template <>
struct ParamTraits<void> {
  static constexpr ParamKind kind = ParamKind::None;
};
template <>
struct ParamTraits<bool> {
  static constexpr ParamKind kind = ParamKind::Bool;
  static bool From(const Value& v) { return v.AsBool(); }
};
template <>
struct ParamTraits<int> {
  static constexpr ParamKind kind = ParamKind::Int;
  static int From(const Value& v) { return static_cast<int>(v.AsInt()); }
};
template <>
struct ParamTraits<int64_t> {
  static constexpr ParamKind kind = ParamKind::Int64;
  static int64_t From(const Value& v) { return v.AsInt(); }
};
template <>
struct ParamTraits<float> {
  static constexpr ParamKind kind = ParamKind::Float;
  static float From(const Value& v) { return static_cast<float>(v.AsDouble()); }
};
template <>
struct ParamTraits<double> {
  static constexpr ParamKind kind = ParamKind::Double;
  static double From(const Value& v) { return v.AsDouble(); }
};
template <>
struct ParamTraits<std::string> {
  static constexpr ParamKind kind = ParamKind::String;
  static std::string From(const Value& v) { return v.AsString(); }
};

// An object parameter: a game object, a component (found on the given object), or any engine object.
template <class P>
struct ObjectParam {
  static constexpr ParamKind kind = ParamKind::Object;
  static P* From(const Value& v) {
    Object* o = v.AsObject();
    if (!o) return nullptr;
    // The given object itself is tried first, so a component passed directly is used even if its
    // object carries another of the same type. Otherwise a game object supplies its P, and a
    // component supplies the P on its own object. When nothing fits the method receives null.
    if (auto* p = dynamic_cast<P*>(o)) return p;
    if constexpr (!std::is_same_v<P, GameObject>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<P>();
      if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<P>();
    } else {
      if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    }
    return nullptr;
  }
};

// Pointers go to ObjectParam, with const removed from the pointed-to type. For the rest, const and
// references are stripped, so a const std::string& parameter uses the std::string traits.
template <class P>
using Param = std::conditional_t<std::is_pointer_v<P>, ObjectParam<std::remove_cv_t<std::remove_pointer_t<P>>>,
                                 ParamTraits<std::remove_cvref_t<P>>>;

template <class R>
Value ToValue(R&& r) {
  using D = std::remove_cvref_t<R>;
  // bool has to come before the integral test, because it is an integral type too and true would
  // otherwise be stored as the integer 1. Smaller integers and enums widen to 64 bits and float to
  // double; a type that matches no branch gives a default Value.
  if constexpr (std::is_same_v<D, bool>)
    return Value(r);
  else if constexpr (std::is_integral_v<D>)
    return Value(static_cast<int64_t>(r));
  else if constexpr (std::is_floating_point_v<D>)
    return Value(static_cast<double>(r));
  else if constexpr (std::is_same_v<D, std::string>)
    return Value(std::string(r));
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
    return Value(static_cast<Object*>(r));
  else if constexpr (std::is_enum_v<D>)
    return Value(static_cast<int64_t>(r));
  else
    return Value();
}

// True for a Ref and for a vector of them, the field kinds that Property refuses.
template <class M>
struct IsRefField : std::false_type {};
template <class U>
struct IsRefField<Ref<U>> : std::true_type {};
template <class U>
struct IsRefField<std::vector<Ref<U>>> : std::true_type {};

// Appends to a TypeInfo that it refers to but does not own, so the TypeInfo must outlive the
// builder. Each adding call returns the builder, which allows chaining.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(const char* name, M T::*member) {
    static_assert(HasCodec<M>, "no codec for this field kind");
    FieldInfo f;
    f.name = name;
    f.kind = Codec<M>::Kind();
    f.write = [member](const void* instance, WriteContext& ctx) {
      return Codec<M>::Write(static_cast<const T*>(instance)->*member, ctx);
    };
    // Reads straight into the member, so a codec may keep the member's address for a fixup that
    // runs later.
    f.read = [member](void* instance, const Json& j, ReadContext& ctx) {
      return Codec<M>::Read(j, static_cast<T*>(instance)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field backed by a getter and a setter (engine properties such as a transform's position).
  template <class G, class C, class SetArg, class C2>
  requires std::is_base_of_v<C, T> && std::is_base_of_v<C2, T> TypeBuilder& Property(const char* name,
                                                                                     G (C::*getter)() const,
                                                                                     void (C2::*setter)(SetArg)) {
    using M = std::remove_cvref_t<G>;
    static_assert(HasCodec<M>, "no codec for this property kind");
    // References resolve after every object of a document exists, into the field itself; a
    // property would hand them a temporary. Register references as fields.
    static_assert(!IsRefField<M>::value, "register references with Field, not Property");
    FieldInfo f;
    f.name = name;
    f.kind = Codec<M>::Kind();
    f.write = [getter](const void* instance, WriteContext& ctx) {
      M value = (static_cast<const T*>(instance)->*getter)();
      return Codec<M>::Write(value, ctx);
    };
    f.read = [getter, setter](void* instance, const Json& j, ReadContext& ctx) {
      T* self = static_cast<T*>(instance);
      // Starts from the current value, so a partial document changes only what it names: {"y": 2}
      // on a position of (1, 5, 3) passes (1, 2, 3) to the setter. If the read fails, the setter
      // is not called.
      M value = (self->*getter)();
      if (!Codec<M>::Read(j, value, ctx)) return false;
      (self->*setter)(value);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // C may be a base of T, so inherited methods can be registered as well.
  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(const char* name, R (C::*fn)(A...)) {
    AddMethod<R, A...>(name, [fn](T* self, auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); });
    return *this;
  }
  // A const method has a different pointer type, which the overload above cannot match.
  template <class R, class C, class... A>
  requires std::is_base_of_v<C, T> TypeBuilder& Method(const char* name, R (C::*fn)(A...) const) {
    AddMethod<R, A...>(name, [fn](T* self, auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); });
    return *this;
  }

  // Marks the field added last as derived state: not written into documents or copies.
  TypeBuilder& Transient() {
    // Applies to the last entry at the time of the call, so it has to follow its Field or Property
    // directly; with no fields yet it does nothing.
    if (!info_.fields.empty()) info_.fields.back().serialized = false;
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  template <class R, class... A, class F>
  void AddMethod(const char* name, F call) {
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    MethodInfo m;
    m.name = name;
    // A routine does not count as a returned value: it is handed out through the routine pointer,
    // and InvokeMethod starts it if the target is a Behaviour.
    m.returnsRoutine = std::is_same_v<R, Routine>;
    m.returnsValue = !std::is_void_v<R> && !m.returnsRoutine;
    if constexpr (sizeof...(A) == 1) {
      using P = std::tuple_element_t<0, std::tuple<A...>>;
      m.param = Param<P>::kind;
      m.invoke = [call](void* instance, const Value& arg, Routine* routine) -> Value {
        T* self = static_cast<T*>(instance);
        if constexpr (std::is_same_v<R, Routine>) {
          Routine r = call(self, Param<P>::From(arg));
          // If the caller passed no place for the routine, it is dropped when r goes out of scope.
          if (routine) *routine = std::move(r);
          return Value();
        } else if constexpr (std::is_void_v<R>) {
          call(self, Param<P>::From(arg));
          return Value();
        } else {
          return ToValue(call(self, Param<P>::From(arg)));
        }
      };
    } else {
      m.param = ParamKind::None;
      // The argument is ignored, so calling a method without parameters with a value is not an
      // error.
      m.invoke = [call](void* instance, const Value&, Routine* routine) -> Value {
        T* self = static_cast<T*>(instance);
        if constexpr (std::is_same_v<R, Routine>) {
          Routine r = call(self);
          if (routine) *routine = std::move(r);
          return Value();
        } else if constexpr (std::is_void_v<R>) {
          call(self);
          return Value();
        } else {
          return ToValue(call(self));
        }
      };
    }
    info_.methods.push_back(std::move(m));
  }

  TypeInfo& info_;
};

template <class T, class Base>
TypeBuilder<T> RegisterType(const char* name) {
  static_assert(std::is_same_v<Base, void> || std::is_base_of_v<Base, T>, "base must be a base of the type");
  // The builder keeps a reference to the entry that Add returned, so the fields and methods added
  // later land in that entry.
  TypeInfo& info = TypeRegistry::Instance().Add(MakeTypeInfo<T, Base>(name));
  return TypeBuilder<T>(info);
}

// Calls a registered method on an instance of a registered type; false when there is none.
bool InvokeMethod(Object* target, const TypeInfo& type, const MethodInfo& method, const Value& arg, Value* result);

}  // namespace engine

// Two steps are needed because operands of ## are not expanded: the outer macro first turns
// __LINE__ into its number, giving a name such as kivra_describe_40.
#define KIVRA_REFLECT_CAT2(a, b) a##b
#define KIVRA_REFLECT_CAT(a, b) KIVRA_REFLECT_CAT2(a, b)

// Declares the describe function, registers the type from a static initialiser that calls it, and
// ends with the head of that function's definition, so the braces after the macro become its body.
// Internal linkage and the number in the names keep several uses apart, provided each stands on
// its own line. Initialisers in different source files run in no fixed order, so a body must not
// count on another file's type being registered already.
#define KIVRA_REGISTER_COMPONENT_AS(Type, Name, Base)                                           \
  static void KIVRA_REFLECT_CAT(kivra_describe_, __LINE__)(::engine::TypeBuilder<Type> & type); \
  namespace {                                                                                   \
  const bool KIVRA_REFLECT_CAT(kivra_registered_, __LINE__) = [] {                              \
    auto type = ::engine::RegisterType<Type, Base>(Name);                                       \
    KIVRA_REFLECT_CAT(kivra_describe_, __LINE__)(type);                                         \
    return true;                                                                                \
  }();                                                                                          \
  }                                                                                             \
  static void KIVRA_REFLECT_CAT(kivra_describe_, __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)

// The registered name is Type exactly as spelled here, so the short name requires an unqualified
// Type.
#define KIVRA_REGISTER_COMPONENT(Type, Base) KIVRA_REGISTER_COMPONENT_AS(Type, #Type, Base)
// Assets (configuration objects loaded from resources) register the same way.
#define KIVRA_REGISTER_ASSET(Type, Base) KIVRA_REGISTER_COMPONENT_AS(Type, #Type, Base)
