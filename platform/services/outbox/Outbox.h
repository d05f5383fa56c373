#pragma once
// What the app hands to the device for the user to see outside it (local notifications,
// links opened, shares, rating prompts): nothing leaves this machine; each hand-over is
// recorded as one JSON line in "outbox.jsonl" in the data folder, for testers and tools,
// and kept in memory for tests:
//
//   {"time": 12.5, "kind": "notification.schedule", "id": 1, "title": "...", ...}
//
// "time" is the app's real time in seconds; the other members are the record's own. One
// outbox per running engine.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/outbox/JsonLinesFile.h"

namespace services {

class Outbox {
 public:
  static constexpr const char* kFileName = "outbox.jsonl";

  explicit Outbox(std::filesystem::path file);

  // Records one hand-over; `fields` (an object) gives its members after "time" and "kind".
  void Record(const std::string& kind, const engine::Json& fields = engine::Json::object());

  // Every record of this run, in order.
  const std::vector<engine::Json>& entries() const { return entries_; }
  // The records of one kind.
  std::vector<engine::Json> Entries(const std::string& kind) const;
  const std::filesystem::path& path() const { return file_.path(); }

  // The running engine's outbox, writing into its data folder.
  static Outbox& Current();

 private:
  JsonLinesFile file_;
  std::vector<engine::Json> entries_;
};

}  // namespace services
