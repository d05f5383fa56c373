/*
 * Builds a JSON object by appending to one string that starts as an opening brace. Each member
 * goes through Name, which places the comma and the quoted key, and Close adds the final brace and
 * gives the text away. Finished items can be gathered into an array and put into another object
 * with Written.
 */
#include "services/backend/JsonText.h"

#include "services/backend/SafeJson.h"

namespace services::backend {

namespace {

// Printable ASCII with nothing to escape: ids, keys and most names, written as they are.
bool IsPlain(std::string_view text) {
  // Bytes of non-ASCII characters fail whether char is signed (negative, below 0x20) or unsigned
  // (above 0x7e), so such text goes to the full JSON writer.
  for (const char c : text)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  return true;
}

}  // namespace

void JsonText::Name(std::string_view name) {
  // A length of 1 means only the opening brace is there, so the first member gets no comma.
  if (text_.size() > 1) text_ += ',';
  text_ += '"';
  text_ += name;
  text_ += "\":";
}

JsonText& JsonText::Member(std::string_view name, std::string_view text) {
  Name(name);
  if (IsPlain(text)) {
    text_ += '"';
    text_ += text;
    text_ += '"';
  } else {
    text_ += SafeJson::Dump(engine::Json(std::string(text)));
  }
  return *this;
}

JsonText& JsonText::Member(std::string_view name, int64_t value) {
  Name(name);
  text_ += std::to_string(value);
  return *this;
}

JsonText& JsonText::Member(std::string_view name, bool value) {
  Name(name);
  text_ += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::Member(std::string_view name, const engine::Json& value) {
  Name(name);
  text_ += SafeJson::Dump(value);
  return *this;
}

JsonText& JsonText::Raw(std::string_view name, std::string_view objectText) {
  Name(name);
  // The size test comes first because front and back need a non-empty view. Only the two end
  // characters are checked, not what lies between them.
  const bool looksLikeObject = objectText.size() >= 2 && objectText.front() == '{' && objectText.back() == '}';
  text_ += looksLikeObject ? objectText : std::string_view("{}");
  return *this;
}

JsonText& JsonText::Written(std::string_view name, std::string_view jsonText) {
  Name(name);
  text_ += jsonText;
  return *this;
}

std::string JsonText::Close() {
  text_ += '}';
  // Moves the text out, so the object must not be written to or closed again.
  return std::move(text_);
}

void JsonText::AppendToArray(std::string& array, std::string_view item) {
  // An empty string stands for an array not yet begun, so start with one: adding 1 and 2 gives
  // "[1", then "[1,2", and CloseArray ends it as "[1,2]".
  array += array.empty() ? '[' : ',';
  array += item;
}

std::string JsonText::CloseArray(std::string array) {
  if (array.empty()) return "[]";
  array += ']';
  return array;
}

}  // namespace services::backend
