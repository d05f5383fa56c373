#pragma once
// Reading one request's parameters (its "data" object) with every value checked. Each reader
// throws ServiceError(kInvalidParameter, "<name> ...") for a missing, mistyped or out-of-range
// value, so handlers read what they need in one line and never see bad input.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace services::backend {

class RequestParams {
 public:
  // Limits shared by the operations.
  static constexpr size_t kMaxIdBytes = 128;
  static constexpr size_t kMaxNameBytes = 64;
  static constexpr size_t kMaxEmailBytes = 254;
  static constexpr size_t kMaxTextBytes = 4096;
  static constexpr size_t kMaxDataBytes = size_t{4} * 1024 * 1024;

  // `data` must be an object (the service checks the envelope first).
  explicit RequestParams(const engine::Json& data) : data_(data) {}

  const engine::Json& json() const { return data_; }
  bool Has(const char* name) const;

  // UTF-8 text without control characters, at most maxBytes long.
  std::string Text(const char* name, size_t maxBytes, bool allowEmpty = false) const;
  std::string OptionalText(const char* name, size_t maxBytes, const std::string& fallback = "") const;
  // A key: 1..64 characters of letters, digits and _ . : - (entity types, board ids, script names).
  std::string Key(const char* name) const;
  // An id: 1..128 characters of letters, digits and _ . : - (profiles, entities, devices).
  std::string Id(const char* name) const;
  // A plausible e-mail address: one '@' with text on both sides, no blanks.
  std::string Email(const char* name) const;
  // Any text up to maxBytes; the caller wipes it after use.
  std::string Password(const char* name, size_t minBytes, size_t maxBytes) const;

  int64_t Integer(const char* name, int64_t min, int64_t max) const;
  int64_t OptionalInteger(const char* name, int64_t min, int64_t max, int64_t fallback) const;
  bool Boolean(const char* name, bool fallback) const;
  // A JSON object whose text is at most maxBytes long.
  const engine::Json& Object(const char* name, size_t maxBytes = kMaxDataBytes) const;
  // An object, or {} when absent or null.
  engine::Json OptionalObject(const char* name, size_t maxBytes = kMaxDataBytes) const;
  // Null or absent (access lists, which this service does not take).
  void RequireNullOrObject(const char* name) const;

  // ---- The same checks on plain values (where-clauses, statistic maps) ----
  static bool IsKey(const std::string& text);
  static bool IsId(const std::string& text);
  static bool IsCleanText(const std::string& text, size_t maxBytes);
  [[noreturn]] static void Fail(const std::string& message);

 private:
  const engine::Json* Find(const char* name) const;
  const engine::Json& data_;
};

}  // namespace services::backend
