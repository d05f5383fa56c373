/*
 * Decides whether a link may be opened and records those that are. Open first asks IsAllowed,
 * which checks length and characters, then the scheme found by SchemeOf, then the host. A refused
 * link reaches only the log, shortened by Printable; an allowed one goes to the log and the
 * outbox.
 */
#include "services/device/Links.h"

#include "engine/log/Log.h"
#include "engine/util/AsciiText.h"
#include "engine/web/Url.h"
#include "services/outbox/Outbox.h"

namespace services {

namespace {

// The scheme before the first ':', lower-cased; "" when the text does not start with one.
std::string SchemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    using engine::AsciiText;
    // Digits and the three signs count only after a leading letter: "h2:" has a scheme, "2h:" has
    // none.
    const bool ok = AsciiText::IsLetter(c) || (i > 0 && (AsciiText::IsDigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return "";
    scheme.push_back(AsciiText::ToLower(c));
  }
  return scheme;
}

// The link as it may appear in the log: at most 200 characters, non-printing bytes as '?'.
std::string Printable(const std::string& url) {
  std::string out;
  for (char ch : url.substr(0, 200)) {
    const auto c = static_cast<unsigned char>(ch);
    out.push_back(c < 0x20 || c == 0x7f ? '?' : ch);
  }
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

bool Links::IsAllowed(const std::string& url) {
  if (url.empty() || url.size() > kMaxLength) return false;
  for (char ch : url) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and wrongly count as a
    // control character.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const std::string scheme = SchemeOf(url);
  // "mailto:" alone is 7 characters, so something must follow it.
  if (scheme == "mailto") return url.size() > 7;
  if (scheme != "http" && scheme != "https") return false;
  if (url.compare(scheme.size(), 3, "://") != 0) return false;
  return !engine::Url::Host(url).empty();
}

bool Links::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    engine::Log::Warning("Link not opened (only http, https and mailto links are): " + Printable(url));
    return false;
  }
  engine::Log::Info("Opening link: " + url);
  Outbox::Current().Record("link.open", {{"url", url}});
  return true;
}

}  // namespace services
