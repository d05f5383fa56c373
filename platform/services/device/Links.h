#pragma once
// The device's link opener: hands a link to the system for the user to follow outside the app.
// Only http and https links with a host, and mailto links with an address, are opened; any
// other scheme (javascript:, file:, intent:, content:, data:, ...), text with spaces or control
// characters, and over-long links are refused and the refusal logged. Nothing goes through a
// shell: an opened link is logged and recorded in the outbox as {"kind": "link.open", "url": ...}.

#include <string>

namespace services {

class Links {
 public:
  static constexpr size_t kMaxLength = 4096;

  Links() = delete;

  // True when the link was opened.
  static bool Open(const std::string& url);
  // Whether Open would open it.
  static bool IsAllowed(const std::string& url);
};

}  // namespace services
