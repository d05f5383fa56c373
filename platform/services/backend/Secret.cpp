/*
 * Finds passwords by member name at any depth of a JSON value. WipePasswords clears them in place,
 * while Redacted leaves its input alone and builds a copy.
 */
#include "services/backend/Secret.h"
#include "engine/util/AsciiText.h"

#include <openssl/crypto.h>

namespace services::backend {

void Secret::Wipe(std::string& text) {
  // OPENSSL_cleanse is used because a plain memset before clear() could be optimised away.
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

// The whole name must match: "Password" and "NEWPASSWORD" count, "password2" does not.
bool Secret::IsSecretName(const std::string& name) {
  return engine::AsciiText::EqualsIgnoreCase(name, "password") ||
         engine::AsciiText::EqualsIgnoreCase(name, "newpassword");
}

void Secret::WipePasswords(engine::Json& value) {
  if (value.is_object()) {
    for (auto& [name, member] : value.items()) {
      if (IsSecretName(name) && member.is_string()) {
        // get_ref reaches the string stored in the document; get would wipe only a copy.
        Wipe(member.get_ref<std::string&>());
      } else {
        WipePasswords(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& item : value) WipePasswords(item);
  }
}

engine::Json Secret::Redacted(const engine::Json& value) {
  if (value.is_object()) {
    engine::Json out = engine::Json::object();
    // A matching member is replaced whatever its type, so an object or number under that name is
    // hidden too.
    for (const auto& [name, member] : value.items())
      out[name] = IsSecretName(name) ? engine::Json("<redacted>") : Redacted(member);
    return out;
  }
  if (value.is_array()) {
    engine::Json out = engine::Json::array();
    for (const auto& item : value) out.push_back(Redacted(item));
    return out;
  }
  return value;
}

}  // namespace services::backend
