/*
 * Turns a preference into a row for the database and back without any encryption, so the file
 * stays readable with SQLite tools. Encode picks the storage class from the value's type, and
 * Decode accepts a row only if its raw class fits its kind. A row that does not fit is logged and
 * yields nothing.
 */
#include "engine/storage/PrefsStore.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/LogText.h"

namespace engine {

// Load() runs in this constructor's body because virtual calls made from the base constructor
// would not reach this class's Decode.
PrefsStore::PrefsStore(std::filesystem::path path) : CachedStore(std::move(path), kFormatId) { Load(); }

std::optional<PrefValue> PrefsStore::Decode(const std::string& key, const StoredValue& stored) const {
  std::optional<PrefValue> value;
  switch (stored.kind) {
    case ValueKind::Int:
      // The range is checked before the cast: 3000000000 fits the 64-bit column but not an int, so
      // it is refused instead of turning into -1294967296.
      if (const auto* i = std::get_if<std::int64_t>(&stored.raw);
          i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        value = static_cast<int>(*i);
      break;
    case ValueKind::Float:
      // Floats are kept as doubles, which hold every float exactly. SQLite stores NaN as NULL.
      if (const auto* d = std::get_if<double>(&stored.raw))
        value = static_cast<float>(*d);
      else if (const auto* i = std::get_if<std::int64_t>(&stored.raw))
        value = static_cast<float>(*i);
      else if (std::holds_alternative<std::monostate>(stored.raw))
        value = std::numeric_limits<float>::quiet_NaN();
      break;
    case ValueKind::String:
      if (const auto* s = std::get_if<std::string>(&stored.raw))
        value = *s;
      else if (std::holds_alternative<std::monostate>(stored.raw))
        value = std::string();
      break;
  }
  if (!value)
    Log::Warning("ignoring the stored value of key " + QuoteForLog(key) + " in " + Path().string() + ": not a valid " +
                 std::string(ValueKindName(stored.kind)));
  return value;
}

// The key is unused since a plain row is not tied to its name, and no input makes this return
// nullopt.
std::optional<StoredValue> PrefsStore::Encode(const std::string&, const PrefValue& value) const {
  StoredValue stored;
  stored.kind = KindOfValue(value);
  if (const int* i = std::get_if<int>(&value))
    stored.raw = static_cast<std::int64_t>(*i);
  else if (const float* f = std::get_if<float>(&value))
    stored.raw = static_cast<double>(*f);
  else
    stored.raw = std::get<std::string>(value);
  return stored;
}

}  // namespace engine
