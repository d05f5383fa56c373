#pragma once
// The one JSON form of the rides-service records.
//
// Writing: one object per record, one member per field in the order the record's Describe
// lists them, every member written (defaults and nulls too), compact. Strings as JSON strings
// (a none string as null), integers as JSON integers (int64 exact), doubles as numbers, bools,
// a nested record as an object (null when none), a list as an array, a map as an object keyed
// by the map's keys. Saved-ride JSON inside a record is an ordinary escaped string.
//
// Reading fills an existing record: members present replace the field, absent ones keep it,
// unknown members are ignored, null sets a string to none ("" for a plain string), a nested
// record to none and empties a list; nested records and lists that already exist are filled in
// place, list items appended. Integers out of the field's range are clamped; fractions, and
// values of the wrong kind, are reading errors (RecordReadError).
//
// A record type R declares
//   template <class Rec, class V> static void Describe(Rec& r, V& v) { v("name", r.name); ... }
// where Rec is R or const R.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"
#include "online/rides/records/DATA_CONTAINER.h"
#include "online/rides/records/RecordReadError.h"

namespace TRX::Online {

class RecordJson {
 public:
  // Deeper text is refused unread.
  static constexpr int kMaxDepth = 64;

  template <class R>
  static engine::Json ToJson(const R& record) {
    Writer w;
    R::Describe(record, w);
    return std::move(w.out);
  }
  template <class R>
  static std::string Write(const R& record) {
    return Dump(ToJson(record));
  }
  // Throws RecordReadError when the value is not an object of the record's shape.
  template <class R>
  static void FromJson(R& record, const engine::Json& json, const RecordJsonSettings& settings = {}) {
    if (!json.is_object()) throw RecordReadError("expected a JSON object, found " + KindOf(json));
    Reader r{json, settings};
    R::Describe(record, r);
  }
  // Throws RecordReadError when the text is not JSON or not of the record's shape.
  template <class R>
  static void Read(R& record, const std::string& text, const RecordJsonSettings& settings = {}) {
    FromJson(record, Parse(text), settings);
  }
  // The same without throwing: false (and the reason in error) when the text does not read.
  // The record may then be partly filled.
  template <class R>
  static bool TryRead(R& record, const std::string& text, std::string* error = nullptr) {
    try {
      Read(record, text);
      return true;
    } catch (const RecordReadError& e) {
      if (error) *error = e.what();
    } catch (const std::exception& e) {
      if (error) *error = e.what();
    }
    return false;
  }

  // Compact text; text that is not valid UTF-8 is written with replacement characters.
  static std::string Dump(const engine::Json& json);
  // Throws RecordReadError when the text is not JSON or nests deeper than kMaxDepth.
  static engine::Json Parse(const std::string& text);
  static std::string KindOf(const engine::Json& json);

  // The member named so, or when the settings allow it, one whose name matches ignoring case.
  static const engine::Json* Find(const engine::Json& object, const char* name, const RecordJsonSettings& settings);
  static int64_t ReadInteger(const engine::Json& value, int64_t min, int64_t max, const char* name);
  static double ReadDouble(const engine::Json& value, const char* name);
  static bool ReadBool(const engine::Json& value, const char* name);
  static std::string ReadString(const engine::Json& value, const char* name);

 private:
  template <class T>
  struct IsRecordPtr : std::false_type {};
  template <class T>
  struct IsRecordPtr<std::shared_ptr<T>> : std::true_type {};

  struct Writer {
    engine::Json out = engine::Json::object();

    template <class T>
    void operator()(const char* name, const T& value) {
      out[name] = Value(value);
    }

    static engine::Json Value(const std::string& v) { return v; }
    static engine::Json Value(const std::optional<std::string>& v) {
      return v ? engine::Json(*v) : engine::Json(nullptr);
    }
    static engine::Json Value(int32_t v) { return v; }
    static engine::Json Value(int64_t v) { return v; }
    static engine::Json Value(double v) { return v; }
    static engine::Json Value(bool v) { return v; }
    static engine::Json Value(const std::vector<std::string>& v) {
      engine::Json a = engine::Json::array();
      for (const auto& s : v) a.push_back(s);
      return a;
    }
    template <class R>
    static engine::Json Value(const std::shared_ptr<R>& v) {
      return v ? ToJson(*v) : engine::Json(nullptr);
    }
    template <class R>
    static engine::Json Value(const std::vector<std::shared_ptr<R>>& v) {
      engine::Json a = engine::Json::array();
      for (const auto& item : v) a.push_back(Value(item));
      return a;
    }
    template <class R>
    static engine::Json Value(const std::map<std::string, std::shared_ptr<R>>& v) {
      engine::Json o = engine::Json::object();
      for (const auto& [key, item] : v) o[key] = Value(item);
      return o;
    }
  };

  struct Reader {
    const engine::Json& in;
    RecordJsonSettings settings;

    template <class T>
    void operator()(const char* name, T& field) {
      const engine::Json* value = Find(in, name, settings);
      if (value == nullptr) return;
      try {
        Fill(*value, field, name);
      } catch (const RecordReadError& e) {
        throw RecordReadError(std::string(name) + ": " + e.what());
      }
    }

    void Fill(const engine::Json& v, std::string& f, const char* name) {
      f = v.is_null() ? std::string() : ReadString(v, name);
    }
    void Fill(const engine::Json& v, std::optional<std::string>& f, const char* name) {
      if (v.is_null())
        f.reset();
      else
        f = ReadString(v, name);
    }
    void Fill(const engine::Json& v, int32_t& f, const char* name) {
      if (!v.is_null()) f = static_cast<int32_t>(ReadInteger(v, INT32_MIN, INT32_MAX, name));
    }
    void Fill(const engine::Json& v, int64_t& f, const char* name) {
      if (!v.is_null()) f = ReadInteger(v, INT64_MIN, INT64_MAX, name);
    }
    void Fill(const engine::Json& v, double& f, const char* name) {
      if (!v.is_null()) f = ReadDouble(v, name);
    }
    void Fill(const engine::Json& v, bool& f, const char* name) {
      if (!v.is_null()) f = ReadBool(v, name);
    }
    void Fill(const engine::Json& v, std::vector<std::string>& f, const char* name) {
      if (v.is_null()) {
        f.clear();
        return;
      }
      if (!v.is_array()) throw RecordReadError("expected an array, found " + KindOf(v));
      for (const auto& item : v) f.push_back(ReadString(item, name));
    }
    template <class R>
    void Fill(const engine::Json& v, std::shared_ptr<R>& f, const char*) {
      if (v.is_null()) {
        f.reset();
        return;
      }
      if (!f) f = std::make_shared<R>();
      FromJson(*f, v, settings);
    }
    template <class R>
    void Fill(const engine::Json& v, std::vector<std::shared_ptr<R>>& f, const char*) {
      if (v.is_null()) {
        f.clear();
        return;
      }
      if (!v.is_array()) throw RecordReadError("expected an array, found " + KindOf(v));
      for (const auto& item : v) {
        if (item.is_null()) continue;
        auto record = std::make_shared<R>();
        FromJson(*record, item, settings);
        f.push_back(std::move(record));
      }
    }
    template <class R>
    void Fill(const engine::Json& v, std::map<std::string, std::shared_ptr<R>>& f, const char*) {
      if (v.is_null()) {
        f.clear();
        return;
      }
      if (!v.is_object()) throw RecordReadError("expected an object, found " + KindOf(v));
      for (const auto& [key, item] : v.items()) {
        if (item.is_null()) continue;
        auto record = std::make_shared<R>();
        FromJson(*record, item, settings);
        f[key] = std::move(record);
      }
    }
  };
};

// ExportJson / ImportJson for a record that declares Describe.
template <class Self>
class DataRecord : public DATA_CONTAINER {
 public:
  std::string ExportJson() const { return RecordJson::Write(self()); }
  engine::Json ToJson() const { return RecordJson::ToJson(self()); }
  // Throws RecordReadError when the text is not JSON of this record's shape.
  void ImportJson(const std::string& json) { RecordJson::Read(self(), json, GetJsonSettings()); }
  void FromJson(const engine::Json& json) { RecordJson::FromJson(self(), json, GetJsonSettings()); }
  // False (with the reason) instead of throwing; the record may then be partly filled.
  bool TryImportJson(const std::string& json, std::string* error = nullptr) {
    return RecordJson::TryRead(self(), json, error);
  }

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace TRX::Online
