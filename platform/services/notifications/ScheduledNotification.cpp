/*
 * Converts a held notification to and from a flat JSON object. The scheduler writes the same form
 * to its store and to the outbox, and reads it back from the store, so the keys and value kinds in
 * both directions must stay in step.
 */
#include "services/notifications/ScheduledNotification.h"

#include <cstdint>

namespace services {

engine::Json ScheduledNotification::ToJson() const {
  return engine::Json{{"id", id},
                      {"title", request.title},
                      {"text", request.text},
                      {"delay", request.delaySeconds},
                      {"due", dueUtcMillis},
                      {"smallIcon", request.smallIcon},
                      {"smallIconColor", request.smallIconColor},
                      {"largeIcon", request.largeIcon},
                      {"silent", request.silent}};
}

// Every key is required, and `out` is assigned only after all checks pass, so a false return
// leaves it untouched.
bool ScheduledNotification::FromJson(const engine::Json& j, ScheduledNotification& out) {
  if (!j.is_object()) return false;
  auto text = [&](const char* key, std::string& into) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    into = it->get<std::string>();
    return true;
  };
  ScheduledNotification n;
  auto id = j.find("id");
  auto due = j.find("due");
  auto delay = j.find("delay");
  auto silent = j.find("silent");
  if (id == j.end() || !id->is_number_integer() || due == j.end() || !due->is_number_integer()) return false;
  if (delay == j.end() || !delay->is_number() || silent == j.end() || !silent->is_boolean()) return false;
  // Read as 64 bits and range-checked before narrowing; otherwise 4294967297 could turn into id 1.
  const int64_t rawId = id->get<int64_t>();
  if (rawId <= 0 || rawId > INT32_MAX) return false;
  n.id = static_cast<int>(rawId);
  n.dueUtcMillis = due->get<int64_t>();
  n.request.delaySeconds = delay->get<double>();
  n.request.silent = silent->get<bool>();
  if (!text("title", n.request.title) || !text("text", n.request.text) || !text("smallIcon", n.request.smallIcon) ||
      !text("smallIconColor", n.request.smallIconColor) || !text("largeIcon", n.request.largeIcon))
    return false;
  out = std::move(n);
  return true;
}

}  // namespace services
