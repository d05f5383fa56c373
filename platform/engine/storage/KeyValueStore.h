#pragma once
// The engine's stored preferences: typed values under string keys, kept in memory and
// written to disk on Save().

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/ValueKind.h"

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // Reading a missing key, or a key that holds another type, gives the default.
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;

  // Setting a key replaces its value and its type. Keys must not be empty.
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  // Reflects changes not saved yet.
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Clears every key; made durable by the next Save().
  virtual void DeleteAll() = 0;

  // Writes every change since the last save in one transaction. False (and an error in
  // the log) when nothing could be written; the changes then stay pending.
  virtual bool Save() = 0;

  // For diagnostics: the keys held now, sorted, and which type one of them holds.
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::optional<ValueKind> KindOf(const std::string& key) const = 0;
};

}  // namespace engine
