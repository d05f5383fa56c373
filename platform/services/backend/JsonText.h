#pragma once
// Reply text written member by member, with stored JSON documents copied in as they are kept
// instead of being parsed and written again: list replies of many entities or board entries
// cost little more than reading their rows.
//
//   JsonText item;
//   item.Member("entityId", id);
//   item.Raw("data", storedText);   // a JSON object the store wrote; "{}" when it is not one
//   std::string text = item.Close();

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace services::backend {

class JsonText {
 public:
  JsonText() : text_("{") {}

  // Names are the service's own (plain ASCII, nothing to escape).
  JsonText& Member(std::string_view name, const engine::Json& value);
  JsonText& Member(std::string_view name, std::string_view text);
  JsonText& Member(std::string_view name, const std::string& text) { return Member(name, std::string_view(text)); }
  JsonText& Member(std::string_view name, const char* text) { return Member(name, std::string_view(text)); }
  JsonText& Member(std::string_view name, int64_t value);
  JsonText& Member(std::string_view name, bool value);
  // Stored text of a JSON object (written by SafeJson::Dump), copied as it is. Text that does
  // not even look like an object (a damaged row) is written as {}.
  JsonText& Raw(std::string_view name, std::string_view objectText);
  // Text of any JSON value already written (an array made with JoinArray).
  JsonText& Written(std::string_view name, std::string_view jsonText);
  std::string Close();

  // "[a,b,...]" from texts already written.
  static void AppendToArray(std::string& array, std::string_view item);
  static std::string CloseArray(std::string array);

 private:
  void Name(std::string_view name);

  std::string text_;
};

}  // namespace services::backend
