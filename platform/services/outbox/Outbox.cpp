/*
 * Stamps each hand-over with time and kind, appends it to the file and keeps it in memory, where
 * Entries filters by kind. Current needs a running engine for the folder.
 */
#include "services/outbox/Outbox.h"

#include <memory>

#include "engine/core/Engine.h"
#include "services/ServiceSlot.h"

namespace services {

Outbox::Outbox(std::filesystem::path file) : file_(std::move(file)) {}

void Outbox::Record(const std::string& kind, const engine::Json& fields) {
  engine::Json entry = engine::Json::object();
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  entry["time"] = engine ? engine->time().realtimeSinceStartup : 0.0;
  entry["kind"] = kind;
  // Members named "time" or "kind" in the fields are skipped so they cannot replace the stamps.
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it)
      if (it.key() != "time" && it.key() != "kind") entry[it.key()] = it.value();
  // Append must come before the move empties the entry; its result is ignored, so memory keeps
  // records that failed to write.
  file_.Append(entry);
  entries_.push_back(std::move(entry));
}

std::vector<engine::Json> Outbox::Entries(const std::string& kind) const {
  std::vector<engine::Json> out;
  for (const auto& e : entries_)
    if (e.value("kind", "") == kind) out.push_back(e);
  return out;
}

Outbox& Outbox::Current() {
  return ServiceSlot<Outbox>::Get(
      [] { return std::make_unique<Outbox>(engine::Engine::Current().dataDir() / kFileName); });
}

}  // namespace services
