/*
 * Turns the members of a request's JSON object into checked C++ values. Each reader looks its
 * member up with Find, tests the type before the content, and ends in Fail on a mismatch, which
 * throws and so ends the handler's read at the first bad value. The optional readers give their
 * fallback for an absent or null member and otherwise hand over to the strict reader, so a value
 * that is present but wrong still throws.
 */
#include "services/backend/RequestParams.h"

#include <limits>

#include "engine/util/AsciiText.h"
#include "services/backend/ReasonCodes.h"
#include "services/backend/SafeJson.h"
#include "services/backend/ServiceError.h"

namespace services::backend {

namespace {

bool IsKeyChar(unsigned char c) {
  return engine::AsciiText::IsLetterOrDigit(static_cast<char>(c)) || c == '_' || c == '.' || c == ':' || c == '-';
}

bool IsKeyText(const std::string& text, size_t maxBytes) {
  if (text.empty() || text.size() > maxBytes) return false;
  for (unsigned char c : text)
    if (!IsKeyChar(c)) return false;
  return true;
}

// Decodes each character by its lead byte, which tells how many continuation bytes follow, and
// checks the resulting code point.
bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a text cut off in mid-character fails here
    // before any read past its end: with i = 1, extra = 2 and 3 bytes in all, 3 >= 3 refuses it.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, values past U+10FFFF and surrogates: C0 80 decodes to 0 although two
    // bytes must give at least 0x80, and ED A0 80 decodes to the surrogate 0xD800.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

void RequestParams::Fail(const std::string& message) { throw ServiceError(ReasonCodes::kInvalidParameter, message); }

bool RequestParams::IsKey(const std::string& text) { return IsKeyText(text, kMaxNameBytes); }

bool RequestParams::IsId(const std::string& text) { return IsKeyText(text, kMaxIdBytes); }

bool RequestParams::IsCleanText(const std::string& text, size_t maxBytes) {
  if (text.size() > maxBytes || !ValidUtf8(text)) return false;
  // Tabs and line breaks are refused too. Bytes of multi-byte characters are all 0x80 or above, so
  // they never match.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

const engine::Json* RequestParams::Find(const char* name) const {
  auto it = data_.find(name);
  return it == data_.end() ? nullptr : &*it;
}

// A member that is present but null counts as absent, which is what sends the optional readers to
// their fallback.
bool RequestParams::Has(const char* name) const {
  const engine::Json* v = Find(name);
  return v != nullptr && !v->is_null();
}

std::string RequestParams::Text(const char* name, size_t maxBytes, bool allowEmpty) const {
  const engine::Json* v = Find(name);
  // Fail does not return, so v is known to be a string from here on; the other readers rely on
  // this as well.
  if (v == nullptr || !v->is_string()) Fail(std::string(name) + " must be a string");
  const std::string& text = v->get_ref<const std::string&>();
  if (!allowEmpty && text.empty()) Fail(std::string(name) + " must not be empty");
  if (!IsCleanText(text, maxBytes))
    Fail(std::string(name) + " must be text of at most " + std::to_string(maxBytes) +
         " bytes without control characters");
  return text;
}

std::string RequestParams::OptionalText(const char* name, size_t maxBytes, const std::string& fallback) const {
  if (!Has(name)) return fallback;
  // An empty string that was sent is returned as it is; the fallback covers only absent and null.
  return Text(name, maxBytes, true);
}

std::string RequestParams::Key(const char* name) const {
  const engine::Json* v = Find(name);
  if (v == nullptr || !v->is_string() || !IsKey(v->get_ref<const std::string&>()))
    Fail(std::string(name) + " must be 1 to 64 letters, digits or _ . : -");
  return v->get<std::string>();
}

std::string RequestParams::Id(const char* name) const {
  const engine::Json* v = Find(name);
  if (v == nullptr || !v->is_string() || !IsId(v->get_ref<const std::string&>()))
    Fail(std::string(name) + " must be an id of 1 to 128 letters, digits or _ . : -");
  return v->get<std::string>();
}

std::string RequestParams::Email(const char* name) const {
  std::string text = Text(name, kMaxEmailBytes);
  const size_t at = text.find('@');
  // "a@b" passes, while "@b", "a@" and "a@b@c" do not. The address is returned as sent, with its
  // letter case unchanged.
  const bool shaped = at != std::string::npos && at > 0 && at + 1 < text.size() &&
                      text.find('@', at + 1) == std::string::npos && text.find(' ') == std::string::npos;
  if (!shaped) Fail(std::string(name) + " must be an e-mail address");
  return text;
}

// Does not go through Text, so control characters and bytes that are not UTF-8 are accepted. The
// limits count bytes, and the failure messages never contain the value.
std::string RequestParams::Password(const char* name, size_t minBytes, size_t maxBytes) const {
  const engine::Json* v = Find(name);
  if (v == nullptr || !v->is_string()) Fail(std::string(name) + " must be a string");
  const std::string& text = v->get_ref<const std::string&>();
  if (text.size() < minBytes || text.size() > maxBytes)
    Fail(std::string(name) + " must be " + std::to_string(minBytes) + " to " + std::to_string(maxBytes) +
         " characters long");
  return text;
}

int64_t RequestParams::Integer(const char* name, int64_t min, int64_t max) const {
  const engine::Json* v = Find(name);
  bool ok = v != nullptr && v->is_number_integer();
  // is_number_integer also holds for unsigned values, and one above the int64_t maximum would turn
  // negative when read as signed: 2^64 - 1 would become -1 and could pass a range that includes
  // it. A number such as 5.0 is stored as floating point and is refused.
  if (ok && v->is_number_unsigned())
    ok = v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (ok) {
    const int64_t value = v->get<int64_t>();
    ok = value >= min && value <= max;
  }
  if (!ok)
    Fail(std::string(name) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return v->get<int64_t>();
}

int64_t RequestParams::OptionalInteger(const char* name, int64_t min, int64_t max, int64_t fallback) const {
  if (!Has(name)) return fallback;
  // The fallback is not checked against the range, so a caller may pass one outside it to mean
  // "not given".
  return Integer(name, min, max);
}

bool RequestParams::Boolean(const char* name, bool fallback) const {
  const engine::Json* v = Find(name);
  if (v == nullptr || v->is_null()) return fallback;
  if (!v->is_boolean()) Fail(std::string(name) + " must be true or false");
  return v->get<bool>();
}

const engine::Json& RequestParams::Object(const char* name, size_t maxBytes) const {
  const engine::Json* v = Find(name);
  if (v == nullptr || !v->is_object()) Fail(std::string(name) + " must be a JSON object");
  // The limit applies to the compact text written anew from the parsed value, so blanks in the
  // client's own text do not count.
  if (SafeJson::Dump(*v).size() > maxBytes)
    Fail(std::string(name) + " must be at most " + std::to_string(maxBytes) + " bytes of JSON");
  // Refers to the member inside the request's JSON, so it is valid only while that document lives
  // unchanged; OptionalObject returns a copy instead.
  return *v;
}

engine::Json RequestParams::OptionalObject(const char* name, size_t maxBytes) const {
  if (!Has(name)) return engine::Json::object();
  return Object(name, maxBytes);
}

// Any object passes, whatever it holds; strings, numbers, booleans and arrays are refused.
void RequestParams::RequireNullOrObject(const char* name) const {
  const engine::Json* v = Find(name);
  if (v != nullptr && !v->is_null() && !v->is_object()) Fail(std::string(name) + " must be null or an object");
}

}  // namespace services::backend
