#pragma once
// Reading JSON that comes from outside the app (files, documents, replies, stored texts): it
// never throws, whatever the text. Text that is not JSON, a number too large for its type
// ("1e400") and text nested deeper than the reader's limit are refused with a reason, before
// anything recursive sees the document.
//
//   std::string error;
//   if (auto doc = engine::JsonReader::Parse(text, &error)) ... else Log::Error(path + ": " + error);

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class JsonReader {
 public:
  // Configuration texts, records, requests and replies.
  static constexpr int kMaxDepth = 64;
  // Scene and prefab documents: every level of objects takes two (the object and its
  // "children" list), so this allows about 120 levels of objects.
  static constexpr int kMaxDocumentDepth = 256;

  // The document, or none with the reason in `error` (when given).
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth);
  // True when arrays and objects in the text nest deeper than maxDepth (the text need not be
  // valid JSON; brackets inside strings do not count).
  static bool NestsDeeperThan(std::string_view text, int maxDepth);
};

}  // namespace engine
