#pragma once
// Where the local analytics platform puts what it receives: every event and user property,
// in the order of the calls, kept in memory and appended as one JSON line each to a file
// (see AnalyticsRecord::ToJson). With validation on, a call the hosted service would reject
// is logged as a warning and marked in its record, but kept. Thread-safe.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsRecord.h"
#include "services/outbox/JsonLinesFile.h"

namespace services {

class AnalyticsRecorder {
 public:
  // No file: memory only.
  explicit AnalyticsRecorder(std::filesystem::path file = {});

  void Add(AnalyticsRecord record);

  void SetValidation(bool on);
  bool validation() const;

  std::vector<AnalyticsRecord> records() const;
  void Clear();
  std::filesystem::path path() const { return file_ ? file_->path() : std::filesystem::path(); }

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<JsonLinesFile> file_;
  std::vector<AnalyticsRecord> records_;
  bool validate_ = false;
};

}  // namespace services
