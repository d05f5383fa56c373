/*
 * Turns fields into JSON and back, with the codec chosen at compile time from the field's C++
 * type. List, map and struct codecs call the codecs of their parts, so nested data is handled by
 * recursion, and struct fields come from a table filled by the struct's Describe. Read returns
 * false through ctx.Fail, and containers stop at the first failure, leaving what was already read
 * in place. Callers must therefore check the result before using the value.
 */
#pragma once
// Field codecs: how each field kind is read from and written to JSON. Plain kinds live here;
// references, assets and event lists are added by RefCodec.h and EventListCodec.h.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CodecContext.h"
#include "engine/core/Json.h"

namespace engine {

template <class T, class Enable = void>
struct Codec;  // specialised per kind

// The primary template has no body, so a type without a specialisation makes this false; only
// Kind() is tested, not Write or Read.
template <class T>
concept HasCodec = requires {
  Codec<T>::Kind();
};

// ---- Enumerations: a name table declared next to the enum (KIVRA_ENUM_NAMES) ----

template <class E>
struct EnumEntry {
  const char* name;
  E value;
};

// Found by argument-dependent lookup; an enum without a table reads numbers only.
template <class E>
std::span<const EnumEntry<E>> EnumTable(E) {
  // An overload from KIVRA_ENUM_NAMES is not a template, so it wins over this one when both match.
  return {};
}

// Place it in the enum's own namespace, or argument-dependent lookup won't find the table. The
// entries are static, so the returned span stays valid.
#define KIVRA_ENUM_NAMES(EnumType, ...)                                       \
  inline std::span<const ::engine::EnumEntry<EnumType>> EnumTable(EnumType) { \
    static const ::engine::EnumEntry<EnumType> kTable[] = {__VA_ARGS__};      \
    return kTable;                                                            \
  }

template <class E>
std::string EnumName(E value) {
  for (const auto& e : EnumTable(E{}))
    if (e.value == value) return e.name;
  return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> EnumParse(const std::string& text) {
  // The match is exact, including case; a text not in the table gives nullopt, not a default.
  for (const auto& e : EnumTable(E{}))
    if (text == e.name) return e.value;
  return std::nullopt;
}

// ---- Plain kinds ----

template <>
struct Codec<bool> {
  static std::string Kind() { return "bool"; }
  static Json Write(const bool& v, WriteContext&) { return v; }
  static bool Read(const Json& j, bool& v, ReadContext& ctx) {
    if (j.is_boolean()) {
      v = j.get<bool>();
      return true;
    }
    // Integers 0 and 1 also pass as bools; 2 or 1.0 fails.
    if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) {
      v = j.get<int64_t>() == 1;
      return true;
    }
    return ctx.Fail("expected a bool, got " + std::string(j.type_name()));
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  // Named by size alone, so int8_t and uint32_t both report "int".
  static std::string Kind() { return sizeof(T) > 4 ? "int64" : "int"; }
  static Json Write(const T& v, WriteContext&) { return v; }
  static bool Read(const Json& j, T& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        // Compared as unsigned before narrowing, so 300 for a uint8_t fails against 255 instead of
        // wrapping to 44.
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return ctx.Fail("integer out of range");
        v = static_cast<T>(u);
        return true;
      }
      auto i = j.get<int64_t>();
      // For an unsigned T the minimum is 0, so -1 fails here. The upper bound is tested only for i
      // > 0, since a negative cast to uint64_t becomes huge: -5 for an int would look above the
      // maximum.
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return ctx.Fail("integer out of range");
      v = static_cast<T>(i);
      return true;
    }
    return ctx.Fail("expected an integer, got " + std::string(j.type_name()));
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Kind() { return sizeof(T) > 4 ? "double" : "float"; }
  static Json Write(const T& v, WriteContext&) {
    if (!std::isfinite(v)) return nullptr;
    return v;
  }
  static bool Read(const Json& j, T& v, ReadContext& ctx) {
    // Integers are accepted too: 3 reads as 3.0.
    if (j.is_number()) {
      v = j.get<T>();
      return true;
    }
    return ctx.Fail("expected a number, got " + std::string(j.type_name()));
  }
};

template <>
struct Codec<std::string> {
  static std::string Kind() { return "string"; }
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static bool Read(const Json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string()) {
      v = j.get<std::string>();
      return true;
    }
    if (j.is_null()) {  // a none string in scene data reads as empty
      v.clear();
      return true;
    }
    return ctx.Fail("expected a string, got " + std::string(j.type_name()));
  }
};

// A string that may be none (null), distinct from "".
template <>
struct Codec<std::optional<std::string>> {
  static std::string Kind() { return "string?"; }
  static Json Write(const std::optional<std::string>& v, WriteContext&) { return v ? Json(*v) : Json(nullptr); }
  static bool Read(const Json& j, std::optional<std::string>& v, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (j.is_string()) {
      v = j.get<std::string>();
      return true;
    }
    return ctx.Fail("expected a string or null, got " + std::string(j.type_name()));
  }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Kind() { return "enum"; }
  static Json Write(const E& v, WriteContext&) {
    // When two names share a value, the first in the table is written; a value with no name is
    // written as its number.
    for (const auto& e : EnumTable(E{}))
      if (e.value == v) return e.name;
    return static_cast<int64_t>(v);
  }
  static bool Read(const Json& j, E& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
      // Taken without looking in the table, which lets values that Write stored as numbers come
      // back.
      v = static_cast<E>(j.get<int64_t>());
      return true;
    }
    if (j.is_string()) {
      if (auto e = EnumParse<E>(j.get<std::string>())) {
        v = *e;
        return true;
      }
      return ctx.Fail("unknown value '" + j.get<std::string>() + "'");
    }
    return ctx.Fail("expected an enum name or number, got " + std::string(j.type_name()));
  }
};

template <class T>
struct Codec<std::vector<T>, std::enable_if_t<HasCodec<T>>> {
  static std::string Kind() { return "list<" + Codec<T>::Kind() + ">"; }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Codec<T>::Write(e, ctx));
    return out;
  }
  static bool Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list, got " + std::string(j.type_name()));
    // Sized first: references resolved later point into the elements, which must not move.
    v.clear();
    v.resize(j.size());
    // Elements past a failed one keep their default value.
    for (size_t i = 0; i < j.size(); ++i)
      if (!Codec<T>::Read(j[i], v[i], ctx)) return false;
    return true;
  }
};

template <class T>
struct Codec<std::map<std::string, T>, std::enable_if_t<HasCodec<T>>> {
  static std::string Kind() { return "map<" + Codec<T>::Kind() + ">"; }
  static Json Write(const std::map<std::string, T>& v, WriteContext& ctx) {
    Json out = Json::object();
    for (const auto& [k, e] : v) out[k] = Codec<T>::Write(e, ctx);
    return out;
  }
  static bool Read(const Json& j, std::map<std::string, T>& v, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object, got " + std::string(j.type_name()));
    v.clear();
    // v[it.key()] creates the entry first and Read fills it in place. Map nodes don't move when
    // more keys are added, so fixups may point into them.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!Codec<T>::Read(it.value(), v[it.key()], ctx)) return false;
    return true;
  }
};

// ---- Nested plain structs: a struct that describes its fields ----
//   struct Entry { std::string name; std::string value;
//     static void Describe(engine::StructBuilder<Entry>& b) { b.Field("name", &Entry::name)...; } };

template <class S>
class StructBuilder {
 public:
  // Wraps the typed codec calls in functions of one signature, so fields of different types fit in
  // one vector.
  struct Member {
    std::string name;
    std::function<Json(const S&, WriteContext&)> write;
    std::function<bool(const Json&, S&, ReadContext&)> read;
  };

  template <class M>
  StructBuilder& Field(const char* name, M S::*member) {
    static_assert(HasCodec<M>, "no codec for this field kind");
    // The lambdas hold the member pointer, not an object, so one table serves every S.
    fields.push_back({name, [member](const S& s, WriteContext& ctx) { return Codec<M>::Write(s.*member, ctx); },
                      [member](const Json& j, S& s, ReadContext& ctx) { return Codec<M>::Read(j, s.*member, ctx); }});
    return *this;
  }

  std::vector<Member> fields;
};

template <class S>
concept DescribedStruct = requires(StructBuilder<S>& b) {
  S::Describe(b);
};

template <class S>
const StructBuilder<S>& StructFields() {
  // Describe runs once per struct type, on first use, and the language makes that initialisation
  // thread-safe.
  static const StructBuilder<S> built = [] {
    StructBuilder<S> b;
    S::Describe(b);
    return b;
  }();
  return built;
}

template <class S>
struct Codec<S, std::enable_if_t<DescribedStruct<S>>> {
  static std::string Kind() { return "struct"; }
  static Json Write(const S& s, WriteContext& ctx) {
    Json out = Json::object();
    for (const auto& f : StructFields<S>().fields) out[f.name] = f.write(s, ctx);
    return out;
  }
  static bool Read(const Json& j, S& s, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object, got " + std::string(j.type_name()));
    const auto& fields = StructFields<S>().fields;
    // Walks the keys in the document, not the declared fields, so a missing field keeps the value
    // s already had. For Entry, {"name": "a"} sets name and leaves value alone, while {"nme": "a"}
    // fails.
    for (auto it = j.begin(); it != j.end(); ++it) {
      const typename StructBuilder<S>::Member* found = nullptr;
      // If two fields share a name, the last wins, as it does in Write.
      for (const auto& f : fields)
        if (f.name == it.key()) found = &f;
      if (!found) return ctx.Fail("unknown field '" + it.key() + "'");
      if (!found->read(it.value(), s, ctx)) return false;
    }
    return true;
  }
};

}  // namespace engine
